#pragma once

#include "platform/api/MimeTypeService.h"

namespace tdl::platform {

// The MIME service over QMimeDatabase (the system's shared-mime-info, else
// Qt's built-in copy); it needs no QCoreApplication. QMimeDatabase locks
// itself, but inside Qt, where ThreadSanitizer cannot see it: the calls are
// also serialised here, for all instances, as the database is one for the
// process (the calls are few: the kinds cache per extension).
class QtMimeTypeService final : public MimeTypeService {
public:
    std::string mimeTypeForExtension(std::string_view extension) const override;
    bool inherits(std::string_view mimeType, std::string_view ancestor) const override;
    std::string comment(std::string_view mimeType) const override;
};

}  // namespace tdl::platform
