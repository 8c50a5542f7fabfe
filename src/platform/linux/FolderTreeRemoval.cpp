#include "platform/linux/FolderTreeRemoval.h"

#include "platform/linux/UniqueFd.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/sysmacros.h>
#include <vector>

namespace tdl::platform {

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

}  // namespace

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

namespace {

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
UniqueFd enterFolder(int folder, const std::string& name, const struct statx& st)
{
    UniqueFd next(::openat(folder, name.c_str(), kFolderFlags));
    struct statx opened {};
    if (!next.valid() || !statxAt(next.get(), "", opened) || deviceOf(opened) != deviceOf(st) ||
        opened.stx_ino != st.stx_ino) {
        if (next.valid())
            errno = ESTALE;
        return UniqueFd();
    }
    return next;
}

// Back up from `current` to the folder of `level`: ".." must be that folder,
// so a folder moved away meanwhile stops the walk instead of letting it act
// elsewhere.
UniqueFd leaveFolder(int current, const WalkLevel& level)
{
    UniqueFd up(::openat(current, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct statx st {};
    if (!up.valid() || !statxAt(up.get(), "", st) || deviceOf(st) != level.device || st.stx_ino != level.inode)
        return UniqueFd();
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
    UniqueFd current;
    // Enters `child` of the current folder (or the walked folder itself).
    auto enter = [&](int folder, const std::string& child, const struct statx& st) {
        UniqueFd next = enterFolder(folder, child, st);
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
        UniqueFd up = levels.empty() ? UniqueFd(::dup(parent)) : leaveFolder(current.get(), levels.back());
        if (!up.valid())
            return ESTALE;
        current = std::move(up);
        if (const int error = onLeave(current.get(), done, levels.empty() ? nullptr : &levels.back()); error != 0)
            return error;
    }
    return 0;
}

}  // namespace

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
int removeFolderTree(int parent, const std::string& name, const struct statx& expected)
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

std::uint64_t folderEntriesListed()
{
    return g_entriesListed.load(std::memory_order_relaxed);
}

}  // namespace tdl::platform
