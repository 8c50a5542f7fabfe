#include "platform/linux/FolderTreeRemoval.h"

#include "platform/linux/UniqueFd.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <unordered_set>
#include <vector>

namespace tdl::platform {

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

}  // namespace

// Empties and removes the folder `name` of `parent` (identity `expected`),
// one descriptor at a time: a subfolder is opened from its parent without
// following links and checked to be the folder that was listed; going back up
// opens ".." and checks it is the folder we came from, so a folder moved away
// meanwhile stops the removal instead of letting it act elsewhere. Folders on
// another device are not entered. Entries that cannot be removed are left
// and the first errno is answered.
int removeFolderTree(int parent, const std::string& name, const struct stat& expected, dev_t device)
{
    struct Level {
        struct stat identity;
        std::string name;
        std::unordered_set<std::string> leftBehind;
    };
    int firstError = 0;
    auto note = [&](int error) {
        if (firstError == 0)
            firstError = error;
    };

    UniqueFd current(::openat(parent, name.c_str(), kFolderFlags));
    struct stat st {};
    if (!current.valid())
        return errno;
    if (::fstat(current.get(), &st) != 0 || !sameIdentity(st, expected))
        return ESTALE;
    std::vector<Level> levels;
    levels.push_back(Level{st, name, {}});

    while (!levels.empty()) {
        Level& level = levels.back();
        // List the folder afresh on every visit: what was removed is gone,
        // what was left behind is remembered.
        const int listFd = ::dup(current.get());
        DIR* dir = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
        if (!dir) {
            if (listFd >= 0)
                ::close(listFd);
            note(errno);
            return firstError;
        }
        bool descended = false;
        while (struct dirent* e = ::readdir(dir)) {
            const std::string child = e->d_name;
            if (child == "." || child == ".." || level.leftBehind.count(child))
                continue;
            struct stat childStat {};
            if (::fstatat(current.get(), child.c_str(), &childStat, AT_SYMLINK_NOFOLLOW) != 0) {
                if (errno != ENOENT) {
                    note(errno);
                    level.leftBehind.insert(child);
                }
                continue;
            }
            if (S_ISDIR(childStat.st_mode)) {
                if (childStat.st_dev != device) {
                    note(EXDEV);
                    level.leftBehind.insert(child);
                    continue;
                }
                UniqueFd next(::openat(current.get(), child.c_str(), kFolderFlags));
                struct stat opened {};
                if (!next.valid() || ::fstat(next.get(), &opened) != 0 || !sameIdentity(opened, childStat)) {
                    note(next.valid() ? ESTALE : errno);
                    level.leftBehind.insert(child);
                    continue;
                }
                current = std::move(next);
                levels.push_back(Level{opened, child, {}});
                descended = true;
                break;
            }
            if (::unlinkat(current.get(), child.c_str(), 0) != 0 && errno != ENOENT) {
                note(errno);
                level.leftBehind.insert(child);
            }
        }
        ::closedir(dir);
        if (descended)
            continue;

        // The folder is as empty as it gets: go back up and remove it there.
        Level done = std::move(levels.back());
        levels.pop_back();
        UniqueFd up;
        if (levels.empty()) {
            up.reset(::dup(parent));
        } else {
            up.reset(::openat(current.get(), "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            struct stat upStat {};
            if (!up.valid() || ::fstat(up.get(), &upStat) != 0 || !sameIdentity(upStat, levels.back().identity)) {
                note(ESTALE);
                return firstError;
            }
        }
        current = std::move(up);
        if (!current.valid()) {
            note(errno);
            return firstError;
        }
        const bool complete = done.leftBehind.empty();
        if (!complete || ::unlinkat(current.get(), done.name.c_str(), AT_REMOVEDIR) != 0) {
            if (complete)
                note(errno);
            if (!levels.empty())
                levels.back().leftBehind.insert(done.name);
        }
    }
    return firstError;
}

bool sameIdentity(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace tdl::platform
