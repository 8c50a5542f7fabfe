#pragma once

// The type of a file as the file-information pane names it: the MIME type
// (or the bare extension when the database does not know it) and a readable
// text ("JPEG Image", "Folder", "Unknown extension qqq"). Built anew on every
// request; nothing is cached.

#include "platform/api/FileAttributeReader.h"
#include "platform/api/MimeTypeService.h"

#include <string>
#include <string_view>

namespace tdl::categories {

class MimeKind {
public:
    MimeKind(std::string identifier, std::string userReadableDescription)
        : m_identifier(std::move(identifier)), m_userReadableDescription(std::move(userReadableDescription))
    {}
    // The type of the file at `path`; the file system is asked only whether it is a folder.
    MimeKind(std::string_view path, const platform::MimeTypeService& mimeTypes,
             const platform::FileAttributeReader& attributes);

    const std::string& identifier() const { return m_identifier; }
    const std::string& userReadableDescription() const { return m_userReadableDescription; }

    // Every word's first letter in upper case ("JPEG image" gives "JPEG Image");
    // letters beyond ASCII are left as they are.
    static std::string capitalized(std::string_view text);

private:
    std::string m_identifier;
    std::string m_userReadableDescription;
};

}  // namespace tdl::categories
