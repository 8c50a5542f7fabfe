#pragma once

#include <string>
#include <unordered_set>

namespace tdl::filetree {

// The scan folders sorted by what is wrong with them.
struct FoldersAccessValidationResult {
    // Scan folders that do not exist.
    std::unordered_set<std::string> notExists;
    // Protected folders of the home folder (Downloads, Desktop, Documents)
    // inside a listable scan folder on the system volume that cannot be
    // listed themselves: the protected folder's path, not the scan folder's.
    std::unordered_set<std::string> inaccessibleSystemRestricted;
    // Scan folders that exist, cannot be listed, and lie on a remote or
    // removable volume.
    std::unordered_set<std::string> inaccessibleFromRemoteVolumes;
    // Every scan folder that exists and cannot be listed, remote or not.
    std::unordered_set<std::string> inaccessiblePaths;

    bool operator==(const FoldersAccessValidationResult&) const = default;
};

}  // namespace tdl::filetree
