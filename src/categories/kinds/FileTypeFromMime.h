#pragma once

// The kind of a path (image, video, archive, folder, application, ...), as
// every file row shows it and the lists sort and section it by.
//
// A path's kind follows from its extension through the shared MIME-info
// database (which stands in for type identifiers here), an extra-type table
// for the extensions the database does not know, and, for folders, the
// package-folder list of the scanned tree. What an extension decides is kept
// per extension in a FileTypeCache; whether a path is a folder is asked of
// the file system for that path every time it matters, never cached.
//
//     FileTypeFromMime kinds(mimeTypes, attributes);
//     kinds.calculateFilePathType("/home/ann/IMG_1.JPG");   // FileType::image
//
// Safe from any thread: the services are stateless and the cache locks itself.

#include "categories/kinds/ExtraFileTypes.h"
#include "categories/kinds/FileTypeCache.h"
#include "model/items/FileType.h"
#include "platform/api/FileAttributeReader.h"
#include "platform/api/MimeTypeService.h"

#include <memory>
#include <string>
#include <string_view>

namespace tdl::categories {

class FileTypeFromMime final : public model::FileTypeCalculator {
public:
    FileTypeFromMime(std::shared_ptr<const platform::MimeTypeService> mimeTypes,
                     std::shared_ptr<const platform::FileAttributeReader> attributes,
                     ExtraFileTypes dynamicTypes = defaultExtraFileTypes());

    model::FileType calculateFilePathType(const std::string& path) const override { return typeOfFileAtPath(path); }

    // The kind, folders refined into applications and packages.
    model::FileType typeOfFileAtPath(std::string_view path) const;
    // The kind before the folder refinement.
    model::FileType privateTypeOfFileAtPath(std::string_view path) const;
    // The path names a directory itself (a symbolic link to one is not).
    bool isFileFolder(std::string_view path) const;

    // The text after the last dot of the path's last component, case kept;
    // empty when there is none, when the dot ends the name or starts it (".bashrc").
    static std::string_view pathExtension(std::string_view path);
    // The path's last component ("/" stays "/").
    static std::string_view lastPathComponent(std::string_view path);

    const FileTypeCache& cache() const { return m_cache; }

private:
    FileTypeCache::Entry entryForExtension(std::string_view extension) const;
    model::FileType resolve(const FileTypeCache::Entry& entry, std::string_view path) const;

    std::shared_ptr<const platform::MimeTypeService> m_mimeTypes;
    std::shared_ptr<const platform::FileAttributeReader> m_attributes;
    const ExtraFileTypes m_dynamicTypes;
    mutable FileTypeCache m_cache;
};

}  // namespace tdl::categories
