#include "platform/linux/LinuxRemovalFileSystem.h"

#include "platform/linux/BeneathOpen.h"
#include "platform/linux/FolderTreeRemoval.h"
#include "platform/linux/UniqueFd.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tdl::platform {

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// Renaming into a Trash tries this many names before it gives up.
constexpr int kMaxTrashNameAttempts = 10000;

RemovalFailure systemFailure(int error)
{
    return RemovalFailure{RemovalFailureKind::system, error, {}};
}

RemovalFailure changed(std::string detail)
{
    return RemovalFailure{RemovalFailureKind::changedSinceScan, 0, std::move(detail)};
}

std::string parentOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string joinPath(const std::string& folder, std::string_view name)
{
    std::string out = folder;
    if (out.empty() || out.back() != '/')
        out += '/';
    out += name;
    return out;
}

std::optional<std::string> canonical(const std::string& path)
{
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    if (!resolved)
        return std::nullopt;
    return std::string(resolved.get());
}

// A folder's canonical path and device. A path longer than PATH_MAX (which
// realpath refuses) is resolved in two steps: the longest leading part that
// realpath takes, then the rest opened below it without following a link or
// leaving its mount, so the device, and with it the top directory, is that
// of the leading part.
struct CanonicalFolder {
    std::string path;
    dev_t device = 0;
};

std::optional<CanonicalFolder> canonicalFolder(const std::string& path)
{
    if (const auto resolved = canonical(path)) {
        struct stat st {};
        if (::stat(resolved->c_str(), &st) != 0)
            return std::nullopt;
        return CanonicalFolder{*resolved, st.st_dev};
    }
    if (errno != ENAMETOOLONG || path.empty() || path.front() != '/')
        return std::nullopt;
    std::size_t cut = path.rfind('/', PATH_MAX - 2);
    while (cut != std::string::npos && cut > 0) {
        const auto head = canonical(path.substr(0, cut));
        if (head) {
            UniqueFd top(::open(head->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            std::string_view rest = std::string_view(path).substr(cut + 1);
            while (!rest.empty() && rest.back() == '/')
                rest.remove_suffix(1);
            UniqueFd folder(top.valid() ? openBeneath(top.get(), rest, O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1);
            struct stat st {};
            if (!folder.valid() || ::fstat(folder.get(), &st) != 0)
                return std::nullopt;
            return CanonicalFolder{joinPath(*head, rest), st.st_dev};
        }
        if (errno != ENAMETOOLONG)
            return std::nullopt;
        cut = path.rfind('/', cut - 1);
    }
    return std::nullopt;
}

// The path the kernel gives for an open folder.
std::optional<std::string> pathOfDescriptor(int fd)
{
    char buffer[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), buffer, sizeof buffer);
    if (n <= 0 || n >= static_cast<ssize_t>(sizeof buffer) || buffer[0] != '/')
        return std::nullopt;
    return std::string(buffer, static_cast<std::size_t>(n));
}

// The highest folder above `canonicalFolder` (itself included) on `device`.
std::string topDirectoryOf(const std::string& canonicalFolder, dev_t device)
{
    std::string top = canonicalFolder;
    while (top != "/") {
        const std::string up = parentOf(top);
        struct stat st {};
        if (::lstat(up.c_str(), &st) != 0 || st.st_dev != device)
            break;
        top = up;
    }
    return top;
}

// The device of `path`, or of its nearest existing ancestor.
std::optional<dev_t> deviceOfNearest(std::string path)
{
    while (true) {
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0)
            return st.st_dev;
        if (path == "/" || path.empty() || path == ".")
            return std::nullopt;
        path = parentOf(path);
    }
}

struct OpenedTrash {
    TrashLookup lookup;
    UniqueFd files;
    UniqueFd info;
    dev_t device = 0;
};

// Opens (and with `create` makes, mode 0700) the folder `name` below `folder`
// without following a link. Sets `state` to what stands in the way on failure.
UniqueFd openOwnFolder(int folder, const char* name, bool create, uid_t uid, TrashState& state)
{
    int fd = ::openat(folder, name, kFolderFlags);
    if (fd < 0 && errno == ENOENT && create) {
        if (::mkdirat(folder, name, 0700) == 0 || errno == EEXIST)
            fd = ::openat(folder, name, kFolderFlags);
    }
    if (fd < 0) {
        const int error = errno;
        struct stat st {};
        if (error == ENOENT) {
            state = TrashState::missing;
        } else if (::fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(st.st_mode) &&
                   !S_ISLNK(st.st_mode)) {
            state = TrashState::blocked;
        } else {
            state = TrashState::unusable;
        }
        return UniqueFd();
    }
    UniqueFd opened(fd);
    struct stat st {};
    if (::fstat(opened.get(), &st) != 0 || st.st_uid != uid ||
        ::faccessat(opened.get(), ".", W_OK | X_OK, AT_EACCESS) != 0) {
        state = TrashState::unusable;
        return UniqueFd();
    }
    return opened;
}

// Fills files/ and info/ of an opened Trash folder.
void openTrashFolders(OpenedTrash& trash, int trashFd, bool create, uid_t uid)
{
    TrashState state = TrashState::usable;
    trash.files = openOwnFolder(trashFd, "files", create, uid, state);
    if (trash.files.valid())
        trash.info = openOwnFolder(trashFd, "info", create, uid, state);
    if (!trash.files.valid() || !trash.info.valid()) {
        trash.files.reset();
        trash.info.reset();
        trash.lookup.state = state;
        return;
    }
    trash.lookup.state = TrashState::usable;
}

// The home Trash, made with its parents when `create` is set. Links in the
// path of the user's own data folder are followed.
void openHomeTrash(OpenedTrash& trash, const std::string& homeTrash, bool create, uid_t uid)
{
    trash.lookup.isHomeTrash = true;
    trash.lookup.path = homeTrash;
    int fd = ::open(homeTrash.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT && create) {
        // Parents as the user would make them, the Trash itself private.
        for (std::size_t i = 1; i <= homeTrash.size(); ++i) {
            if (i != homeTrash.size() && homeTrash[i] != '/')
                continue;
            const std::string prefix = homeTrash.substr(0, i);
            if (::mkdir(prefix.c_str(), i == homeTrash.size() ? 0700 : 0755) != 0 && errno != EEXIST)
                break;
        }
        fd = ::open(homeTrash.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    if (fd < 0) {
        const int error = errno;
        struct stat st {};
        if (error == ENOTDIR && ::stat(homeTrash.c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
            trash.lookup.state = TrashState::blocked;
        else
            trash.lookup.state = error == ENOENT ? TrashState::missing : TrashState::unusable;
        return;
    }
    UniqueFd opened(fd);
    struct stat st {};
    if (::fstat(opened.get(), &st) != 0 || st.st_uid != uid) {
        trash.lookup.state = TrashState::unusable;
        return;
    }
    trash.device = st.st_dev;
    openTrashFolders(trash, opened.get(), create, uid);
}

// $topdir/.Trash/$uid, else $topdir/.Trash-$uid.
void openTopDirectoryTrash(OpenedTrash& trash, const std::string& topDirectory, dev_t device, bool create, uid_t uid)
{
    const std::string uidText = std::to_string(uid);
    trash.lookup.path = joinPath(topDirectory, ".Trash-" + uidText);
    UniqueFd top(::open(topDirectory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat st {};
    if (!top.valid() || ::fstat(top.get(), &st) != 0 || st.st_dev != device) {
        trash.lookup.state = TrashState::missing;
        return;
    }
    trash.device = device;

    // The shared folder counts only as a real folder with the sticky bit;
    // the per-user folder in it must be ours.
    UniqueFd shared(::openat(top.get(), ".Trash", kFolderFlags));
    struct stat sharedStat {};
    if (shared.valid() && ::fstat(shared.get(), &sharedStat) == 0 && (sharedStat.st_mode & S_ISVTX) &&
        sharedStat.st_dev == device) {
        TrashState state = TrashState::usable;
        UniqueFd own = openOwnFolder(shared.get(), uidText.c_str(), create, uid, state);
        if (own.valid()) {
            OpenedTrash candidate;
            candidate.lookup = trash.lookup;
            candidate.device = device;
            openTrashFolders(candidate, own.get(), create, uid);
            if (candidate.lookup.state == TrashState::usable) {
                trash.files = std::move(candidate.files);
                trash.info = std::move(candidate.info);
                trash.lookup.path = joinPath(joinPath(topDirectory, ".Trash"), uidText);
                trash.lookup.state = TrashState::usable;
                return;
            }
        }
    }

    TrashState state = TrashState::usable;
    const std::string ownName = ".Trash-" + uidText;
    UniqueFd own = openOwnFolder(top.get(), ownName.c_str(), create, uid, state);
    if (!own.valid()) {
        trash.lookup.state = state;
        return;
    }
    openTrashFolders(trash, own.get(), create, uid);
}

OpenedTrash openTrash(const std::string& homeTrash, const std::string& canonicalFolder, dev_t device, bool create,
                      uid_t uid)
{
    OpenedTrash trash;
    trash.lookup.topDirectory = topDirectoryOf(canonicalFolder, device);
    const auto homeDevice = deviceOfNearest(homeTrash);
    if (homeDevice && *homeDevice == device)
        openHomeTrash(trash, homeTrash, create, uid);
    else
        openTopDirectoryTrash(trash, trash.lookup.topDirectory, device, create, uid);
    return trash;
}

// The scan root and the item's folder below it.
struct OpenedParent {
    UniqueFd root;
    UniqueFd parent;
    dev_t device = 0;
    std::uint64_t mountId = 0;  // 0: not known
    std::string name;
};

// The scan root, which must still be the folder the scan read. Opened
// without following a link; a root the user gave as a link (the scan followed
// it) is opened through it, and then too only the same folder passes.
foundation::Result<UniqueFd, RemovalFailure> openRoot(const ScannedEntry& entry, struct statx& rootStat)
{
    if (!entry.rootIdentity)
        return foundation::Failure{RemovalFailure{RemovalFailureKind::rootChanged, 0, {}}};
    UniqueFd root(::open(entry.rootPath.c_str(), kFolderFlags));
    if (!root.valid() && (errno == ELOOP || errno == ENOTDIR))
        root.reset(::open(entry.rootPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!root.valid())
        return foundation::Failure{RemovalFailure{RemovalFailureKind::rootChanged, errno, {}}};
    if (!statxAt(root.get(), "", rootStat))
        return foundation::Failure{systemFailure(errno)};
    const ScanRootIdentity& scanned = *entry.rootIdentity;
    const std::uint64_t mount = mountIdOf(rootStat);
    if (deviceOf(rootStat) != scanned.device || rootStat.stx_ino != scanned.inode ||
        (mount != 0 && scanned.mountId != 0 && mount != scanned.mountId))
        return foundation::Failure{RemovalFailure{RemovalFailureKind::rootChanged, 0, {}}};
    return root;
}

foundation::Result<OpenedParent, RemovalFailure> openParent(const ScannedEntry& entry)
{
    if (entry.components.empty())
        return foundation::Failure{systemFailure(EINVAL)};
    OpenedParent opened;
    struct statx rootStat {};
    auto root = openRoot(entry, rootStat);
    if (!root)
        return foundation::Failure{root.error()};
    opened.root = std::move(root.value());
    opened.device = deviceOf(rootStat);
    opened.mountId = mountIdOf(rootStat);
    std::string relative;
    for (std::size_t i = 0; i + 1 < entry.components.size(); ++i) {
        if (!relative.empty())
            relative += '/';
        relative += entry.components[i];
    }
    const int fd = openBeneath(opened.root.get(), relative, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return foundation::Failure{RemovalFailure{RemovalFailureKind::pathChanged, -fd, {}}};
    opened.parent.reset(fd);
    opened.name = entry.components.back();
    if (opened.name.empty() || opened.name == "." || opened.name == ".." || opened.name.find('/') != std::string::npos)
        return foundation::Failure{systemFailure(EINVAL)};
    return opened;
}

EntryIdentity identityOf(const struct statx& st)
{
    return EntryIdentity{deviceOf(st),         st.stx_ino,          st.stx_ctime.tv_sec,
                         st.stx_ctime.tv_nsec, st.stx_mtime.tv_sec, st.stx_mtime.tv_nsec};
}

// The entry as it is now, or why it cannot be taken for the scanned one
// (without its identity: only what the scan knows is compared).
foundation::Result<struct statx, RemovalFailure> currentEntry(const OpenedParent& opened, const ScannedEntry& entry)
{
    struct statx st {};
    if (!statxAt(opened.parent.get(), opened.name.c_str(), st)) {
        const int error = errno;
        if (error == ENOENT)
            return foundation::Failure{RemovalFailure{RemovalFailureKind::gone, error, {}}};
        return foundation::Failure{systemFailure(error)};
    }
    if (S_ISLNK(st.stx_mode))
        return foundation::Failure{changed("it was replaced by a symbolic link")};
    if (entry.isDirectory && !S_ISDIR(st.stx_mode))
        return foundation::Failure{changed("it is no longer a folder")};
    if (!entry.isDirectory && !S_ISREG(st.stx_mode))
        return foundation::Failure{changed("it is no longer a regular file")};
    if (S_ISDIR(st.stx_mode) && isMountPoint(st, opened.device, opened.mountId))
        return foundation::Failure{changed("a file system is mounted on it now")};
    if (deviceOf(st) != opened.device)
        return foundation::Failure{changed("it lies on another volume now")};
    if (!entry.isDirectory && entry.logicalSize && static_cast<std::int64_t>(st.stx_size) != *entry.logicalSize)
        return foundation::Failure{changed("its size changed")};
    return st;
}

// The entry as it is now, compared with the identity taken when the list was
// made. A folder's change time moves with every entry made or removed in it
// (so does its modification time); only its inode and modification time are
// compared.
foundation::Result<struct statx, RemovalFailure> checkEntry(const OpenedParent& opened, const ScannedEntry& entry)
{
    auto now = currentEntry(opened, entry);
    if (!now)
        return now;
    if (!entry.identity)
        return foundation::Failure{changed("it could not be identified when the list was made")};
    const EntryIdentity current = identityOf(now.value());
    const EntryIdentity& listed = *entry.identity;
    if (current.device != listed.device || current.inode != listed.inode)
        return foundation::Failure{
            changed(entry.isDirectory ? "another folder stands in its place" : "another file stands in its place")};
    if (current.modificationSeconds != listed.modificationSeconds ||
        current.modificationNanoseconds != listed.modificationNanoseconds)
        return foundation::Failure{changed("it was modified")};
    if (!entry.isDirectory &&
        (current.changeSeconds != listed.changeSeconds || current.changeNanoseconds != listed.changeNanoseconds))
        return foundation::Failure{changed("it was changed")};
    return now;
}

struct LocatedEntry {
    OpenedParent where;
    struct statx now;
};

// The item's folder opened from the scan root, and the item in it as it is
// now, checked against the scan.
foundation::Result<LocatedEntry, RemovalFailure> locate(const ScannedEntry& entry)
{
    auto opened = openParent(entry);
    if (!opened)
        return foundation::Failure{opened.error()};
    auto now = checkEntry(opened.value(), entry);
    if (!now)
        return foundation::Failure{now.error()};
    return LocatedEntry{std::move(opened.value()), now.value()};
}

std::string deletionDateText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char buffer[32];
    const std::size_t n = std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S", &local);
    return std::string(buffer, n);
}

// A name for the Trash: the item's name, then "name.2", "name.3"...; short
// enough that its ".trashinfo" record still fits a file name.
std::string trashName(const std::string& name, int attempt)
{
    const std::string suffix = attempt == 1 ? std::string() : "." + std::to_string(attempt);
    constexpr std::size_t kInfoExtension = sizeof(".trashinfo") - 1;
    const std::size_t room = NAME_MAX - kInfoExtension - suffix.size();
    return name.substr(0, std::min(name.size(), room)) + suffix;
}

bool writeAll(int fd, const std::string& text)
{
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// renameat without replacing anything at the destination.
int renameNoReplace(int fromFolder, const char* from, int toFolder, const char* to)
{
    if (::renameat2(fromFolder, from, toFolder, to, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // File systems without RENAME_NOREPLACE: look first (the Trash folder is
    // private to the user, so nobody else races for the name).
    struct stat st {};
    if (::fstatat(toFolder, to, &st, AT_SYMLINK_NOFOLLOW) == 0)
        return EEXIST;
    return ::renameat(fromFolder, from, toFolder, to) == 0 ? 0 : errno;
}

}  // namespace

LinuxRemovalFileSystem::LinuxRemovalFileSystem(std::string homeTrashPath, uid_t uid)
    : m_homeTrashPath(std::move(homeTrashPath)), m_uid(uid)
{}

bool LinuxRemovalFileSystem::entryExists(const std::string& path) const
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0)
        return true;
    return errno != ENOENT && errno != ENOTDIR;
}

std::optional<RemovalEntryFacts> LinuxRemovalFileSystem::entryFacts(const std::string& path) const
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return std::nullopt;
    RemovalEntryFacts facts;
    facts.isDirectory = S_ISDIR(st.st_mode);
    facts.isSymbolicLink = S_ISLNK(st.st_mode);
    facts.linkCount = st.st_nlink;
    const int mode = facts.isDirectory ? (W_OK | X_OK) : W_OK;
    facts.writable = ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS | AT_SYMLINK_NOFOLLOW) == 0;
    facts.flags = FileAttributeReader::system().inodeFlags(path);
    return facts;
}

std::optional<RemovalVolumeFacts> LinuxRemovalFileSystem::volumeFacts(const std::string& path) const
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return std::nullopt;
    // A folder stands for itself; anything else for the folder holding it.
    const auto folder = canonical(S_ISDIR(st.st_mode) ? path : parentOf(path));
    struct stat folderStat {};
    struct statvfs vfs {};
    if (!folder || ::stat(folder->c_str(), &folderStat) != 0 || ::statvfs(folder->c_str(), &vfs) != 0)
        return std::nullopt;
    RemovalVolumeFacts facts;
    facts.topDirectory = topDirectoryOf(*folder, folderStat.st_dev);
    facts.readOnly = vfs.f_flag & ST_RDONLY;
    return facts;
}

TrashLookup LinuxRemovalFileSystem::trashFor(const std::string& path, bool create) const
{
    struct stat st {};
    const bool isFolder = ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    const auto folder = canonicalFolder(isFolder ? path : parentOf(path));
    if (!folder)
        return TrashLookup{TrashState::missing, {}, {}, false};
    return openTrash(m_homeTrashPath, folder->path, folder->device, create, m_uid).lookup;
}

std::optional<EntryIdentity> LinuxRemovalFileSystem::identify(const ScannedEntry& entry) const
{
    auto opened = openParent(entry);
    if (!opened)
        return std::nullopt;
    auto now = currentEntry(opened.value(), entry);
    if (!now)
        return std::nullopt;
    return identityOf(now.value());
}

RemovalResult LinuxRemovalFileSystem::moveToTrash(const ScannedEntry& entry)
{
    auto located = locate(entry);
    if (!located)
        return foundation::Failure{located.error()};
    const auto& opened = located.value().where;
    if (S_ISDIR(located.value().now.stx_mode)) {
        if (auto mount = mountPointBelow(opened.parent.get(), opened.name, located.value().now); !mount.empty())
            return foundation::Failure{RemovalFailure{RemovalFailureKind::holdsMountPoint, EBUSY, mount}};
    }

    // Where the item is: the root as the kernel names it (the root was checked
    // to be the scanned folder) and the names below it, so that no path limit
    // applies however deep the item lies; the Trash record and the top
    // directory are worked out from it.
    auto rootFolder = pathOfDescriptor(opened.root.get());
    if (!rootFolder)
        rootFolder = canonical(entry.rootPath);
    if (!rootFolder)
        return foundation::Failure{systemFailure(ENOENT)};
    std::string folderPath = *rootFolder;
    for (std::size_t i = 0; i + 1 < entry.components.size(); ++i)
        folderPath = joinPath(folderPath, entry.components[i]);
    // Everything below the root is on the root's mount, so the item's top
    // directory is the root's.
    auto trash = openTrash(m_homeTrashPath, *rootFolder, opened.device, true, m_uid);
    if (trash.lookup.state != TrashState::usable)
        return foundation::Failure{RemovalFailure{RemovalFailureKind::noUsableTrash, 0, {}}};
    struct stat filesStat {};
    if (::fstat(trash.files.get(), &filesStat) != 0 || filesStat.st_dev != opened.device)
        return foundation::Failure{RemovalFailure{RemovalFailureKind::noUsableTrash, EXDEV, {}}};

    const std::string itemPath = joinPath(folderPath, opened.name);
    std::string recordPath = itemPath;
    if (!trash.lookup.isHomeTrash && trash.lookup.topDirectory != "/" &&
        itemPath.starts_with(trash.lookup.topDirectory + "/"))
        recordPath = itemPath.substr(trash.lookup.topDirectory.size() + 1);
    const std::string record =
        "[Trash Info]\nPath=" + escapeTrashInfoPath(recordPath) + "\nDeletionDate=" + deletionDateText() + "\n";

    for (int attempt = 1; attempt <= kMaxTrashNameAttempts; ++attempt) {
        const std::string name = trashName(opened.name, attempt);
        const std::string infoName = name + ".trashinfo";
        UniqueFd info(
            ::openat(trash.info.get(), infoName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!info.valid()) {
            if (errno == EEXIST)
                continue;
            return foundation::Failure{systemFailure(errno)};
        }
        if (!writeAll(info.get(), record) || ::fsync(info.get()) != 0) {
            const int error = errno;
            ::unlinkat(trash.info.get(), infoName.c_str(), 0);
            return foundation::Failure{systemFailure(error)};
        }
        info.reset();
        const int error = renameNoReplace(opened.parent.get(), opened.name.c_str(), trash.files.get(), name.c_str());
        if (error == 0)
            return foundation::Ok{};
        ::unlinkat(trash.info.get(), infoName.c_str(), 0);
        if (error == ENOENT)
            return foundation::Failure{RemovalFailure{RemovalFailureKind::gone, error, {}}};
        if (error != EEXIST)
            return foundation::Failure{systemFailure(error)};
    }
    return foundation::Failure{systemFailure(EEXIST)};
}

RemovalResult LinuxRemovalFileSystem::removePermanently(const ScannedEntry& entry)
{
    auto located = locate(entry);
    if (!located)
        return foundation::Failure{located.error()};
    const auto& parent = located.value().where;
    const auto& now = located.value().now;
    if (!S_ISDIR(now.stx_mode)) {
        if (::unlinkat(parent.parent.get(), parent.name.c_str(), 0) != 0) {
            const int error = errno;
            if (error == ENOENT)
                return foundation::Failure{RemovalFailure{RemovalFailureKind::gone, error, {}}};
            return foundation::Failure{systemFailure(error)};
        }
        return foundation::Ok{};
    }
    // Nothing of a folder that holds a mount point is deleted: the mounted
    // files are not the user's choice.
    if (auto mount = mountPointBelow(parent.parent.get(), parent.name, now); !mount.empty())
        return foundation::Failure{RemovalFailure{RemovalFailureKind::holdsMountPoint, EBUSY, mount}};
    if (const int error = removeFolderTree(parent.parent.get(), parent.name, now); error != 0)
        return foundation::Failure{systemFailure(error)};
    return foundation::Ok{};
}

std::uint64_t LinuxRemovalFileSystem::entriesListed()
{
    return folderEntriesListed();
}

std::string LinuxRemovalFileSystem::escapeTrashInfoPath(std::string_view path)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(path.size());
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
            (byte >= '0' && byte <= '9') || std::string_view("-_.!~*'()/").find(c) != std::string_view::npos;
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

}  // namespace tdl::platform
