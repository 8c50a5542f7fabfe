#pragma once

#include "platform/api/RemovalFileSystem.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace tdl::removal {

// Which Trash folders a run needs and whether they can be used. Moves no
// files. On Linux every volume involved has its own Trash (the user's for
// the volume that holds it, a .Trash-$uid folder at the top of any other),
// so every one is checked and, when missing, made. Nothing is ever deleted to
// make room for a Trash: a file standing in its place means that volume has
// no usable Trash. Synchronous, on the caller's thread.
class TrashManager {
public:
    explicit TrashManager(const platform::RemovalFileSystem& fileSystem) : m_fileSystem(fileSystem) {}

    // Whether an item at `path` can go to a Trash (a missing one is made).
    bool hasUsableTrash(const std::string& path) const;
    // The top directory of the volume `path` lies on ("/" when unknown).
    std::string volumeRoot(const std::string& path) const;
    // The volume roots of the paths that have no usable Trash.
    std::set<std::string> rootsWithoutTrash(const std::vector<std::string>& paths) const;

    struct Preparation {
        // The paths that cannot be moved to a Trash, in the given order.
        std::vector<std::string> pathsWithoutTrash;
        // Their volume roots, with what is wrong with each one's Trash.
        std::map<std::string, platform::TrashState> rootsWithoutTrash;
        bool allUsable() const { return pathsWithoutTrash.empty(); }
    };
    // Makes every missing Trash the paths need and tells which paths still
    // have none; the caller asks about those before removing them for good.
    Preparation prepareTrashes(const std::vector<std::string>& paths) const;

private:
    const platform::RemovalFileSystem& m_fileSystem;
};

}  // namespace tdl::removal
