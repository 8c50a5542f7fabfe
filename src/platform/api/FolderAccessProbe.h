#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tdl::platform {

// Which folder a path names now: its canonical path (every link resolved) and
// the device and inode of what it names.
struct FolderIdentity {
    std::string canonicalPath;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    bool operator==(const FolderIdentity&) const = default;
};

// The POSIX access checks (mode bits as access(2) takes them).
enum class AccessMode {
    execute = 1,
    write = 2,
    read = 4,
};

// The file-system questions of the folder access grants. Every call is
// independent and safe from any thread.
class FolderAccessProbe {
public:
    virtual ~FolderAccessProbe() = default;

    // Something exists at the path, symbolic links followed.
    virtual bool exists(const std::string& path) const = 0;
    // The path exists (links followed) and this process may access it in
    // that mode, by its real user and group.
    virtual bool hasAccessMode(const std::string& path, AccessMode mode) const = 0;
    // What the path names now; none when it cannot be resolved.
    virtual std::optional<FolderIdentity> identify(const std::string& path) const = 0;
    // The path names a directory (links followed) whose owner is this
    // process's real user.
    virtual bool isDirectoryOwnedByUser(const std::string& path) const = 0;
};

}  // namespace tdl::platform
