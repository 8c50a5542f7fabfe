#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tdl::model {

// Scan folders are kept in one spelling so that one folder never becomes two
// scan roots (whose files would then "duplicate" themselves).
class ScanFolderPaths {
public:
    ScanFolderPaths() = delete;

    // The folder's path with symbolic links resolved; a path that cannot be
    // resolved (missing, unmounted) is normalised by its text alone: "." and
    // ".." resolved, repeated and trailing slashes dropped. Relative paths are
    // returned unchanged.
    static std::string canonical(const std::string& path);

    // Whether the path starts at the root ("/..."); only such paths are scan folders.
    static bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

    // Device and inode of the folder, when it can be looked up.
    struct Identity {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        bool operator==(const Identity&) const = default;
    };
    struct IdentityHash {
        std::size_t operator()(const Identity& identity) const;
    };
    static std::optional<Identity> identity(const std::string& path);

    // Canonical spellings, each folder once (by text or by device and inode),
    // in the user's order: one resolution and one stat per folder.
    static std::vector<std::string> canonicalFolders(const std::vector<std::string>& paths);

    // The same folder: the same text, or the same device and inode.
    static bool isSameFolder(const std::string& a, const std::string& b);

    // The scan list without repeated and nested folders, in the user's order.
    // A folder absorbs one inside it only when both lie on the same device
    // (the scanner does not cross into other mounts); a later parent removes
    // the nested entries already taken. Paths are expected canonical.
    static std::vector<std::string> uniqueFolders(const std::vector<std::string>& paths);
};

}  // namespace tdl::model
