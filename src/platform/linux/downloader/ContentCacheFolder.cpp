/*
 * Keeps versioned bundle folders directly below one cache folder: it picks a free path, makes the
 * folder, fills it and removes it. Callers pass whole folder paths, but the methods that change
 * anything first reduce the path to a checked name with bundleName, then act on that name relative
 * to a descriptor from openCache. createFolder has to succeed before writeFile or unpack, as these
 * open the bundle folder and never make it.
 */
#include "platform/linux/downloader/ContentCacheFolder.h"

#include "platform/linux/FolderTreeRemoval.h"
#include "platform/linux/UniqueFd.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tdl::platform {

namespace {

// O_NOFOLLOW makes the open fail when a link stands where the bundle folder should be.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Resolves links, "." and ".."; none when the path does not exist. realpath allocates the result
// here, hence the free.
std::optional<std::string> canonical(const std::string& path)
{
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return std::nullopt;
    std::string text(resolved);
    std::free(resolved);
    return text;
}

// Makes each missing level from the top: "/a/b" tries "/a", then "/a/b".
bool makeFolders(const std::string& path)
{
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        if (!prefix.empty() && ::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    // EEXIST is accepted for files too, so only this check proves that the path is a folder; a
    // link to a folder passes.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool writeAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

ContentCacheFolder::ContentCacheFolder(std::string cacheFolderPath, std::string prefix)
    : m_cacheFolderPath(std::move(cacheFolderPath)), m_prefix(std::move(prefix))
{
    // Turns "/x/cache//" into "/x/cache", but leaves "/" as it is.
    while (m_cacheFolderPath.size() > 1 && m_cacheFolderPath.back() == '/')
        m_cacheFolderPath.pop_back();
}

// With prefix "b-" and version 7 it tries "b-7", then "b-7_1", "b-7_2" and so on. The path is not
// reserved: if something else takes it first, createFolder fails.
std::string ContentCacheFolder::folderPathForVersion(int version) const
{
    const std::string base = m_cacheFolderPath + "/" + m_prefix + std::to_string(version);
    std::string path = base;
    for (int suffix = 1; entryExists(path); ++suffix)
        path = base + "_" + std::to_string(suffix);
    return path;
}

bool ContentCacheFolder::createFolder(const std::string& folderPath) const
{
    // Must come first, since bundleName and openCache can only resolve a cache folder that exists.
    if (!makeFolders(m_cacheFolderPath))
        return false;
    const auto name = bundleName(folderPath);
    UniqueFd cache(openCache());
    return name && cache.valid() && ::mkdirat(cache.get(), name->c_str(), 0755) == 0;
}

bool ContentCacheFolder::writeFile(const std::string& folderPath, const std::string& fileName,
                                   std::string_view data) const
{
    const auto name = bundleName(folderPath);
    UniqueFd cache(openCache());
    if (!name || !cache.valid() || fileName.empty() || fileName.find('/') != std::string::npos)
        return false;
    UniqueFd folder(::openat(cache.get(), name->c_str(), kFolderFlags));
    if (!folder.valid())
        return false;
    // In the same folder as the final file, so the rename stays within one file system.
    const std::string temporary = "." + fileName + ".part";
    UniqueFd file(
        ::openat(folder.get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file.valid())
        return false;
    // The data is synced before the rename, so the final name does not appear ahead of its
    // contents.
    const bool written = writeAll(file.get(), data) && ::fsync(file.get()) == 0;
    file.reset();
    // RENAME_NOREPLACE keeps an existing file of that name; the call then fails and the temporary
    // file is removed.
    if (written && ::renameat2(folder.get(), temporary.c_str(), folder.get(), fileName.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    ::unlinkat(folder.get(), temporary.c_str(), 0);
    return false;
}

// The bundle folder is both where the archive lies and where it unpacks, so an entry named like
// the archive itself fails as writeFailed.
foundation::Result<foundation::Ok, UnpackFailure> ContentCacheFolder::unpack(const std::string& folderPath,
                                                                             const std::string& archiveName,
                                                                             const ArchiveLimits& limits) const
{
    const auto name = bundleName(folderPath);
    UniqueFd cache(openCache());
    if (!name || !cache.valid())
        return foundation::Failure{UnpackFailure::writeFailed};
    UniqueFd folder(::openat(cache.get(), name->c_str(), kFolderFlags));
    if (!folder.valid())
        return foundation::Failure{UnpackFailure::writeFailed};
    UniqueFd archive(::openat(folder.get(), archiveName.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!archive.valid())
        return foundation::Failure{UnpackFailure::unreadableArchive};
    return ContentArchiveUnpacker::unpack(archive.get(), folder.get(), limits);
}

// Reports nothing: a file or folder that is already gone is not an error.
void ContentCacheFolder::removeFile(const std::string& folderPath, const std::string& fileName) const
{
    const auto name = bundleName(folderPath);
    UniqueFd cache(openCache());
    if (!name || !cache.valid())
        return;
    UniqueFd folder(::openat(cache.get(), name->c_str(), kFolderFlags));
    if (folder.valid())
        ::unlinkat(folder.get(), fileName.c_str(), 0);
}

bool ContentCacheFolder::removeFolder(const std::string& folderPath) const
{
    const auto name = bundleName(folderPath);
    UniqueFd cache(openCache());
    struct statx cacheStat {};
    struct statx folderStat {};
    // Refuses anything that is not a folder or is a mount point, judged against the cache folder's
    // own device and mount id, before any removal starts.
    if (!name || !cache.valid() || !statxAt(cache.get(), "", cacheStat) ||
        !statxAt(cache.get(), name->c_str(), folderStat) || !S_ISDIR(folderStat.stx_mode) ||
        isMountPoint(folderStat, deviceOf(cacheStat), mountIdOf(cacheStat)))
        return false;
    return removeFolderTree(cache.get(), *name, folderStat) == 0;
}

// Uses lstat, so a link counts as taken even when its target is missing.
bool ContentCacheFolder::entryExists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Gives the last component when it starts with the prefix and its parent resolves to the cache
// folder, so differing spellings of the same parent match. The last component itself is not
// resolved; a path ending in "/" has an empty name and is refused.
std::optional<std::string> ContentCacheFolder::bundleName(const std::string& folderPath) const
{
    const auto slash = folderPath.rfind('/');
    if (slash == std::string::npos)
        return std::nullopt;
    std::string name = folderPath.substr(slash + 1);
    if (name.empty() || name == "." || name == ".." || name.compare(0, m_prefix.size(), m_prefix) != 0)
        return std::nullopt;
    // For a path such as "/name" the part before the slash is empty, so the root is named
    // outright.
    const auto parent = canonical(slash == 0 ? "/" : folderPath.substr(0, slash));
    const auto cache = canonical(m_cacheFolderPath);
    if (!parent || !cache || *parent != *cache)
        return std::nullopt;
    return name;
}

// The caller owns the descriptor; -1 means failure. The path is resolved first, so the configured
// cache folder may itself be a link.
int ContentCacheFolder::openCache() const
{
    const auto cache = canonical(m_cacheFolderPath);
    return cache ? ::open(cache->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
}

}  // namespace tdl::platform
