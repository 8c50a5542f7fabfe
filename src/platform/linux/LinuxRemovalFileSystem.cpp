#include "platform/linux/LinuxRemovalFileSystem.h"

#include "platform/linux/BeneathOpen.h"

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

// Owns one descriptor.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() { reset(); }
    Fd(Fd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Fd& operator=(Fd&& other) noexcept
    {
        if (this != &other) {
            reset();
            m_fd = std::exchange(other.m_fd, -1);
        }
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd = -1;
};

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
            Fd top(::open(head->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            std::string_view rest = std::string_view(path).substr(cut + 1);
            while (!rest.empty() && rest.back() == '/')
                rest.remove_suffix(1);
            Fd folder(top.valid() ? openBeneath(top.get(), rest, O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1);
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
    Fd files;
    Fd info;
    dev_t device = 0;
};

// Opens (and with `create` makes, mode 0700) the folder `name` below `folder`
// without following a link. Sets `state` to what stands in the way on failure.
Fd openOwnFolder(int folder, const char* name, bool create, uid_t uid, TrashState& state)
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
        return Fd();
    }
    Fd opened(fd);
    struct stat st {};
    if (::fstat(opened.get(), &st) != 0 || st.st_uid != uid ||
        ::faccessat(opened.get(), ".", W_OK | X_OK, AT_EACCESS) != 0) {
        state = TrashState::unusable;
        return Fd();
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
    Fd opened(fd);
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
    Fd top(::open(topDirectory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat st {};
    if (!top.valid() || ::fstat(top.get(), &st) != 0 || st.st_dev != device) {
        trash.lookup.state = TrashState::missing;
        return;
    }
    trash.device = device;

    // The shared folder counts only as a real folder with the sticky bit;
    // the per-user folder in it must be ours.
    Fd shared(::openat(top.get(), ".Trash", kFolderFlags));
    struct stat sharedStat {};
    if (shared.valid() && ::fstat(shared.get(), &sharedStat) == 0 && (sharedStat.st_mode & S_ISVTX) &&
        sharedStat.st_dev == device) {
        TrashState state = TrashState::usable;
        Fd own = openOwnFolder(shared.get(), uidText.c_str(), create, uid, state);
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
    Fd own = openOwnFolder(top.get(), ownName.c_str(), create, uid, state);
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
    Fd root;
    Fd parent;
    dev_t device = 0;
    std::uint64_t mountId = 0;  // 0: not known
    std::string name;
};

// statx of `name` in `folder` (the folder itself with an empty name), a link
// not followed; false with errno set.
bool statxAt(int folder, const char* name, struct statx& out)
{
    const int flags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | AT_STATX_SYNC_AS_STAT | (*name ? 0 : AT_EMPTY_PATH);
    return ::statx(folder, name, flags, STATX_BASIC_STATS | STATX_MNT_ID, &out) == 0;
}

dev_t deviceOf(const struct statx& st)
{
    return ::makedev(st.stx_dev_major, st.stx_dev_minor);
}

std::uint64_t mountIdOf(const struct statx& st)
{
    return (st.stx_mask & STATX_MNT_ID) ? st.stx_mnt_id : 0;
}

// A folder entry `st` that is the root of a mount (a bind mount too) or lies
// on another mount than its folder's (`folderDevice`, `folderMount`).
bool isMountPoint(const struct statx& st, dev_t folderDevice, std::uint64_t folderMount)
{
    if ((st.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) && (st.stx_attributes & STATX_ATTR_MOUNT_ROOT))
        return true;
    if (deviceOf(st) != folderDevice)
        return true;
    const std::uint64_t mount = mountIdOf(st);
    return mount != 0 && folderMount != 0 && mount != folderMount;
}

// The scan root, which must still be the folder the scan read. Opened
// without following a link; a root the user gave as a link (the scan followed
// it) is opened through it, and then too only the same folder passes.
foundation::Result<Fd, RemovalFailure> openRoot(const ScannedEntry& entry, struct statx& rootStat)
{
    if (!entry.rootIdentity)
        return foundation::Failure{RemovalFailure{RemovalFailureKind::rootChanged, 0, {}}};
    Fd root(::open(entry.rootPath.c_str(), kFolderFlags));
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

// One folder of a walk down a tree: its identity, its name in the folder
// above, the names still to visit (the folder is listed once, when entered),
// and whether something in it stays.
struct WalkLevel {
    dev_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t mountId = 0;
    std::string name;
    // Its path below the walked folder (empty for that folder itself).
    std::string relative;
    std::vector<std::string> pending;
    bool keepsSomething = false;
};

std::atomic<std::uint64_t> g_entriesListed{0};

// Every name in the open folder `fd` but "." and "..", or errno.
foundation::Result<std::vector<std::string>, int> listNames(int fd)
{
    const int listFd = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
    if (!dir) {
        const int error = errno;
        if (listFd >= 0)
            ::close(listFd);
        return foundation::Failure{error};
    }
    std::vector<std::string> names;
    errno = 0;
    while (const struct dirent* e = ::readdir(dir)) {
        const std::string_view child = e->d_name;
        if (child != "." && child != "..")
            names.emplace_back(child);
    }
    const int error = errno;
    ::closedir(dir);
    g_entriesListed.fetch_add(names.size(), std::memory_order_relaxed);
    if (error != 0)
        return foundation::Failure{error};
    return names;
}

// Opens the subfolder `name` of `folder` (statx `st`) without following a
// link, and checks it is the folder that was examined.
Fd enterFolder(int folder, const std::string& name, const struct statx& st)
{
    Fd next(::openat(folder, name.c_str(), kFolderFlags));
    struct statx opened {};
    if (!next.valid() || !statxAt(next.get(), "", opened) || deviceOf(opened) != deviceOf(st) ||
        opened.stx_ino != st.stx_ino) {
        if (next.valid())
            errno = ESTALE;
        return Fd();
    }
    return next;
}

// Back up from `current` to the folder of `level`: ".." must be that folder,
// so a folder moved away meanwhile stops the walk instead of letting it act
// elsewhere.
Fd leaveFolder(int current, const WalkLevel& level)
{
    Fd up(::openat(current, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct statx st {};
    if (!up.valid() || !statxAt(up.get(), "", st) || deviceOf(st) != level.device || st.stx_ino != level.inode)
        return Fd();
    return up;
}

WalkLevel levelOf(const std::string& name, const struct statx& st)
{
    WalkLevel level;
    level.device = deviceOf(st);
    level.inode = st.stx_ino;
    level.mountId = mountIdOf(st);
    level.name = name;
    return level;
}

// What a walk's entry callback answers: go on with the next entry, enter this
// subfolder, or (any errno above 0) stop the walk with that error.
constexpr int kNextEntry = 0;
constexpr int kEnterFolder = -1;

// Walks the folder `name` of `parent` (statx `expected`) depth first, one
// descriptor at a time, each folder listed once when it is entered.
// `onEntry(folderFd, name, st, level)` is told of every entry below; `st` is
// null for an entry that could not be examined or entered (errno says why).
// `onLeave(upFd, level, parentLevel)` is told when a folder's walk is done,
// with the folder above it open (`parentLevel` null for the walked folder
// itself). Answers the errno a callback stopped with, or of the walk.
template <typename OnEntry, typename OnLeave>
int walkTree(int parent, const std::string& name, const struct statx& expected, OnEntry onEntry, OnLeave onLeave)
{
    std::vector<WalkLevel> levels;
    Fd current;
    // Enters `child` of the current folder (or the walked folder itself).
    auto enter = [&](int folder, const std::string& child, const struct statx& st) {
        Fd next = enterFolder(folder, child, st);
        if (!next.valid())
            return false;
        auto names = listNames(next.get());
        if (!names) {
            errno = names.error();
            return false;
        }
        current = std::move(next);
        std::string relative;
        if (!levels.empty())
            relative = levels.back().relative.empty() ? child : levels.back().relative + "/" + child;
        levels.push_back(levelOf(child, st));
        levels.back().relative = std::move(relative);
        levels.back().pending = std::move(names.value());
        std::reverse(levels.back().pending.begin(), levels.back().pending.end());
        return true;
    };
    if (!enter(parent, name, expected))
        return errno;

    while (!levels.empty()) {
        WalkLevel& level = levels.back();
        if (!level.pending.empty()) {
            const std::string child = std::move(level.pending.back());
            level.pending.pop_back();
            struct statx st {};
            int answer = kNextEntry;
            if (statxAt(current.get(), child.c_str(), st))
                answer = onEntry(current.get(), child, &st, level);
            else if (errno != ENOENT)
                answer = onEntry(current.get(), child, nullptr, level);
            if (answer == kEnterFolder) {
                const int folder = current.get();
                if (!enter(folder, child, st))
                    answer = onEntry(folder, child, nullptr, level);
            }
            if (answer > 0)
                return answer;
            continue;
        }
        // Every entry of the folder was visited: back up.
        WalkLevel done = std::move(levels.back());
        levels.pop_back();
        Fd up = levels.empty() ? Fd(::dup(parent)) : leaveFolder(current.get(), levels.back());
        if (!up.valid())
            return ESTALE;
        current = std::move(up);
        if (const int error = onLeave(current.get(), done, levels.empty() ? nullptr : &levels.back()); error != 0)
            return error;
    }
    return 0;
}

// The first mount point below the folder `name` of `parent` (statx
// `expected`), as a path relative to that folder; empty when there is none.
// Folders that cannot be entered are not looked into (nothing below them can
// be removed either).
std::string mountPointBelow(int parent, const std::string& name, const struct statx& expected)
{
    std::vector<const WalkLevel*> chain;
    std::string found;
    walkTree(
        parent, name, expected,
        [&](int, const std::string& child, const struct statx* st, WalkLevel& level) {
            if (!st || !S_ISDIR(st->stx_mode))
                return kNextEntry;
            if (!isMountPoint(*st, level.device, level.mountId))
                return kEnterFolder;
            found = level.relative.empty() ? child : level.relative + "/" + child;
            return EBUSY;
        },
        [](int, WalkLevel&, WalkLevel*) { return 0; });
    return found;
}

// Empties and removes the folder `name` of `parent` (statx `expected`): each
// subfolder is opened from its parent without following links and checked to
// be the folder that was listed, and going back up checks ".." (walkTree).
// Mount points are never entered nor removed. Entries that cannot be removed
// are left and the first errno is answered.
int removeTree(int parent, const std::string& name, const struct statx& expected)
{
    int firstError = 0;
    auto note = [&](int error) {
        if (firstError == 0)
            firstError = error;
    };
    const int walked = walkTree(
        parent, name, expected,
        [&](int folder, const std::string& child, const struct statx* st, WalkLevel& level) {
            if (!st) {
                note(errno);
                level.keepsSomething = true;
                return kNextEntry;
            }
            if (S_ISDIR(st->stx_mode)) {
                if (!isMountPoint(*st, level.device, level.mountId))
                    return kEnterFolder;
                note(EBUSY);
                level.keepsSomething = true;
                return kNextEntry;
            }
            if (::unlinkat(folder, child.c_str(), 0) != 0 && errno != ENOENT) {
                note(errno);
                level.keepsSomething = true;
            }
            return kNextEntry;
        },
        [&](int up, WalkLevel& done, WalkLevel* above) {
            if (!done.keepsSomething && ::unlinkat(up, done.name.c_str(), AT_REMOVEDIR) == 0)
                return 0;
            if (!done.keepsSomething)
                note(errno);
            if (above)
                above->keepsSomething = true;
            return 0;
        });
    note(walked);
    return firstError;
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
        Fd info(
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
    if (const int error = removeTree(parent.parent.get(), parent.name, now); error != 0)
        return foundation::Failure{systemFailure(error)};
    return foundation::Ok{};
}

std::uint64_t LinuxRemovalFileSystem::entriesListed()
{
    return g_entriesListed.load(std::memory_order_relaxed);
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
