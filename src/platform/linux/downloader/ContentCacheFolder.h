#pragma once

#include "platform/linux/downloader/ContentArchiveUnpacker.h"

#include <optional>
#include <string>
#include <string_view>

namespace tdl::platform {

// The folder in which a content downloader keeps its unpacked bundles, each
// a direct child named with the bundle prefix. Every operation on a bundle
// folder takes its full path, accepts it only when it is a direct child of
// the cache folder (compared canonically) whose name carries the prefix, and
// then works relative to a descriptor of the cache folder, following no link
// below it. Stateless; safe from any thread.
class ContentCacheFolder {
public:
    ContentCacheFolder(std::string cacheFolderPath, std::string prefix);

    // "<cache>/<prefix><version>", or the first of "..._1", "..._2", ...
    // that nothing occupies.
    std::string folderPathForVersion(int version) const;
    // Makes the cache folder (and its missing parents, mode 0700) and the
    // bundle folder itself, which must not exist yet.
    bool createFolder(const std::string& folderPath) const;
    // Writes `data` as `fileName` in the bundle folder: a new temporary file
    // (O_EXCL|O_NOFOLLOW) renamed into place, never over an existing name.
    bool writeFile(const std::string& folderPath, const std::string& fileName, std::string_view data) const;
    foundation::Result<foundation::Ok, UnpackFailure> unpack(const std::string& folderPath,
                                                             const std::string& archiveName,
                                                             const ArchiveLimits& limits) const;
    void removeFile(const std::string& folderPath, const std::string& fileName) const;
    // Removes the bundle folder and everything in it; false when the path is
    // not one of this cache folder's bundle folders or not all could go.
    bool removeFolder(const std::string& folderPath) const;

    // Whether anything, a link included, is at `path`.
    static bool entryExists(const std::string& path);

private:
    // The bundle folder's name when `folderPath` is one, else nothing.
    std::optional<std::string> bundleName(const std::string& folderPath) const;
    // The cache folder, or -1.
    int openCache() const;

    std::string m_cacheFolderPath;
    std::string m_prefix;
};

}  // namespace tdl::platform
