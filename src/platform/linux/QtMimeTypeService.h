#pragma once

#include "platform/api/MimeTypeService.h"

namespace tdl::platform {

// The MIME service over QMimeDatabase (the system's shared-mime-info, else
// Qt's built-in copy). QMimeDatabase is safe to use from several threads; it
// needs no QCoreApplication.
class QtMimeTypeService final : public MimeTypeService {
public:
    std::string mimeTypeForExtension(std::string_view extension) const override;
    bool inherits(std::string_view mimeType, std::string_view ancestor) const override;
    std::string comment(std::string_view mimeType) const override;
};

}  // namespace tdl::platform
