/*
 * Turns a path into a kind in stages. privateTypeOfFileAtPath takes what the extension decides
 * from the cache or, on a miss, from entryForExtension, and resolve asks the file system only
 * where the extension settles nothing. typeOfFileAtPath then refines folders by their names. The
 * MIME tests run in a fixed order and the first match wins, so moving one can change the kind of a
 * type that fits several.
 */
#include "categories/kinds/FileTypeFromMime.h"

#include "filetree/tree/BundleExtensions.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tdl::categories {

namespace {

using model::FileType;

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// Readable content: text and the document formats, also those that are zip
// files inside (office documents, e-books) and so must be told before archives.
bool isContent(const platform::MimeTypeService& types, std::string_view mime)
{
    static constexpr std::array<std::string_view, 8> kDocuments = {
        "application/pdf",
        "application/rtf",
        "application/msword",
        "application/vnd.ms-excel",
        "application/vnd.ms-powerpoint",
        "application/epub+zip",
        "application/postscript",
        "application/x-ipynb+json",
    };
    if (startsWith(mime, "text/") || startsWith(mime, "application/vnd.openxmlformats-officedocument.") ||
        startsWith(mime, "application/vnd.oasis.opendocument."))
        return true;
    // Asks for inheritance rather than equality, so a type the database places under text/plain
    // counts even when its own name lacks the "text/" prefix.
    return types.inherits(mime, "text/plain") ||
        std::any_of(kDocuments.begin(), kDocuments.end(),
                    [&](std::string_view document) { return types.inherits(mime, document); });
}

bool isArchive(const platform::MimeTypeService& types, std::string_view mime)
{
    static constexpr std::array<std::string_view, 22> kArchives = {
        "application/zip",
        "application/x-tar",
        "application/gzip",
        "application/x-bzip",
        "application/x-bzip2",
        "application/x-xz",
        "application/x-lzma",
        "application/x-lzip",
        "application/zstd",
        "application/x-compress",
        "application/x-7z-compressed",
        "application/vnd.rar",
        "application/x-cpio",
        "application/x-archive",
        "application/x-lha",
        "application/x-arj",
        "application/x-stuffit",
        "application/x-xar",
        "application/x-apple-diskimage",
        "application/x-raw-disk-image",
        "application/vnd.debian.binary-package",
        "application/x-rpm",
    };
    return std::any_of(kArchives.begin(), kArchives.end(),
                       [&](std::string_view archive) { return types.inherits(mime, archive); });
}

}  // namespace

FileTypeFromMime::FileTypeFromMime(std::shared_ptr<const platform::MimeTypeService> mimeTypes,
                                   std::shared_ptr<const platform::FileAttributeReader> attributes,
                                   ExtraFileTypes dynamicTypes)
    : m_mimeTypes(std::move(mimeTypes)), m_attributes(std::move(attributes)), m_dynamicTypes(std::move(dynamicTypes))
{}

// The result is a view into `path` and must not outlive the caller's text. Trailing slashes go
// first, so "/a/b//" gives "b"; the size test keeps one slash, so "//" ends as "/".
std::string_view FileTypeFromMime::lastPathComponent(std::string_view path)
{
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    if (path == "/")
        return path;
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view FileTypeFromMime::pathExtension(std::string_view path)
{
    const std::string_view name = lastPathComponent(path);
    // Only the last dot counts: "a.tar.gz" gives "gz". For "name." the start equals the size,
    // which substr accepts, giving an empty view.
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return {};
    return name.substr(dot + 1);
}

bool FileTypeFromMime::isFileFolder(std::string_view path) const
{
    // A path whose status cannot be had counts as no directory.
    const auto status = m_attributes->status(std::string(path));
    return status && status->isDirectory;
}

model::FileType FileTypeFromMime::resolve(const FileTypeCache::Entry& entry, std::string_view path) const
{
    // A settled entry is answered without a file system query, so even a directory named
    // "trip.jpg" gets the kind of its extension.
    if (!entry.folderWhenDirectory)
        return entry.type;
    return isFileFolder(path) ? FileType::folder : FileType::other;
}

FileTypeCache::Entry FileTypeFromMime::entryForExtension(std::string_view extension) const
{
    const std::string mime = m_mimeTypes->mimeTypeForExtension(extension);
    // An empty answer is settled as other, unlike the unknown type below, which still lets a
    // directory become a folder.
    if (mime.empty())
        return {FileType::other, false};
    if (mime == platform::MimeTypeService::kUnknownType) {
        // An extension the database does not know: the extra types decide.
        const auto found = m_dynamicTypes.find(extension);
        // An extension in the table gets a settled kind, so a path ending in ".framework" is not
        // checked for being a directory. The rest are left to resolve().
        if (found != m_dynamicTypes.end())
            return {fileTypeForKindWord(found->second), false};
        return {FileType::other, true};
    }
    if (startsWith(mime, "image/"))
        return {FileType::image, false};
    if (startsWith(mime, "video/"))
        return {FileType::video, false};
    if (startsWith(mime, "audio/"))
        return {FileType::music, false};
    if (isContent(*m_mimeTypes, mime))
        return {FileType::document, false};
    if (isArchive(*m_mimeTypes, mime)) {
        // Letter case matters: "PKG" is a plain archive.
        if (extension == "pkg")
            return {FileType::installerPackageArchive, false};
        if (extension == "dmg")
            return {FileType::diskImage, false};
        return {FileType::archieve, false};
    }
    // Every other type the database knows is data of some application.
    return {FileType::document, false};
}

model::FileType FileTypeFromMime::privateTypeOfFileAtPath(std::string_view path) const
{
    if (path.empty())
        return FileType::other;
    const std::string_view extension = pathExtension(path);
    if (extension.empty())
        return isFileFolder(path) ? FileType::folder : FileType::other;
    if (const auto cached = m_cache.fileTypeIdentifierWithExtension(extension))
        return resolve(*cached, path);
    const FileTypeCache::Entry entry = entryForExtension(extension);
    // Stores the entry, not the resolved kind; otherwise one directory "a.xyz" could turn every
    // later ".xyz" file into a folder. Two threads may miss on the same extension at once; the
    // later one just overwrites the entry.
    m_cache.setMimeKind(entry, extension);
    return resolve(entry, path);
}

model::FileType FileTypeFromMime::typeOfFileAtPath(std::string_view path) const
{
    const FileType type = privateTypeOfFileAtPath(path);
    // A regular file whose extension settles nothing comes back as other and leaves here, whatever
    // its name. Applications are tested before packages, so a name that fits both is an
    // application.
    if (type != FileType::folder)
        return type;
    const std::string_view name = lastPathComponent(path);
    if (filetree::isApplicationFolderName(name))
        return FileType::application;
    if (filetree::isPackageFolderName(name))
        return FileType::package;
    return FileType::folder;
}

}  // namespace tdl::categories
