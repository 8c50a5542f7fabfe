#pragma once

// The shared MIME-info database, as the file kinds and the file-information
// texts need it. A type is named by its MIME name ("image/jpeg"); the database
// resolves aliases. Implementations are stateless and safe from any thread.

#include <string>
#include <string_view>

namespace tdl::platform {

class MimeTypeService {
public:
    // The name the database gives to a type it does not know, and to files
    // whose extension it does not know.
    static constexpr std::string_view kUnknownType = "application/octet-stream";

    virtual ~MimeTypeService() = default;

    // The type the database gives a file whose name ends in "." + `extension`
    // (the extension without its dot, bytes as in the file name), by its name
    // patterns alone: nothing on disk is read. kUnknownType when no pattern
    // matches; empty for an empty extension.
    virtual std::string mimeTypeForExtension(std::string_view extension) const = 0;

    // Whether `mimeType` is `ancestor` or derives from it (aliases resolved).
    virtual bool inherits(std::string_view mimeType, std::string_view ancestor) const = 0;

    // The readable name of the type in the user's language ("JPEG image");
    // empty for a type the database does not know.
    virtual std::string comment(std::string_view mimeType) const = 0;
};

}  // namespace tdl::platform
