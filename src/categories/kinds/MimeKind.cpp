/*
 * Builds an identifier and a readable description from a path's extension, preferring the MIME
 * database's comment and falling back to a text made from the extension. The file system is asked
 * only when the extension is missing or unknown.
 */
#include "categories/kinds/MimeKind.h"

#include "categories/kinds/FileTypeFromMime.h"

namespace tdl::categories {

namespace {

bool isDirectory(std::string_view path, const platform::FileAttributeReader& attributes)
{
    const auto status = attributes.status(std::string(path));
    return status && status->isDirectory;
}

}  // namespace

std::string MimeKind::capitalized(std::string_view text)
{
    std::string result(text);
    bool wordStart = true;
    // Only ASCII letters after a blank or at the start change, so UTF-8 bytes pass untouched:
    // "x-foo file" becomes "X-foo File".
    for (char& c : result) {
        const bool blank = c == ' ' || c == '\t' || c == '\n';
        if (wordStart && c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        wordStart = blank;
    }
    return result;
}

MimeKind::MimeKind(std::string_view path, const platform::MimeTypeService& mimeTypes,
                   const platform::FileAttributeReader& attributes)
{
    const std::string_view extension = FileTypeFromMime::pathExtension(path);
    if (extension.empty()) {
        m_userReadableDescription = isDirectory(path, attributes) ? "Folder" : "Without extension";
        return;
    }
    const std::string mime = mimeTypes.mimeTypeForExtension(extension);
    // The bare extension serves as identifier here, which keeps different unknown extensions apart
    // where the shared unknown type would merge them.
    if (mime.empty() || mime == platform::MimeTypeService::kUnknownType) {
        m_identifier = std::string(extension);
        m_userReadableDescription =
            isDirectory(path, attributes) ? std::string("Folder") : "Unknown extension " + std::string(extension);
        return;
    }
    m_identifier = mime;
    const std::string comment = mimeTypes.comment(mime);
    if (!comment.empty())
        m_userReadableDescription = capitalized(comment);
    else
        m_userReadableDescription = "Ext: " + std::string(extension) + " MIME: " + mime;
}

}  // namespace tdl::categories
