#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tdl::platform {

// What the scanned tree reads of one file or folder on demand: times, sizes,
// identity and the inode flags. Paths are byte strings, used exactly.
struct FileStatus {
    using Date = std::chrono::system_clock::time_point;

    bool isDirectory = false;
    bool isRegularFile = false;
    bool isSymbolicLink = false;
    // The entry is the root of a mounted file system.
    bool isMountRoot = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t linkCount = 0;
    // Bytes of data, and bytes allocated on disk.
    std::int64_t logicalSize = 0;
    std::int64_t allocatedSize = 0;
    std::optional<Date> modificationDate;
    std::optional<Date> accessDate;
    std::optional<Date> statusChangeDate;
    // Birth time; only where the file system records it (ext4, btrfs, xfs v5, tmpfs...).
    std::optional<Date> creationDate;
};

// Size and free space of the file system holding a path, in bytes.
struct FileSystemSpace {
    std::int64_t totalBytes = 0;
    // Free bytes available to an unprivileged user.
    std::int64_t freeBytes = 0;
};

// The inode flags that make an item unchangeable.
struct InodeFlags {
    bool immutable = false;
    bool appendOnly = false;
};

// File attributes from the operating system. Every call is independent and
// safe from any thread; failures are answered as empty values (the callers
// store "unknown" and do not retry).
class FileAttributeReader {
public:
    virtual ~FileAttributeReader() = default;

    // The item itself, a symbolic link not followed. Empty when it cannot be read.
    virtual std::optional<FileStatus> status(const std::string& path) const = 0;

    // The names of the item's extended attributes in the user namespace, with
    // the "user." prefix kept ("user.xdg.origin.url"). Empty when there are
    // none or they cannot be listed.
    virtual std::vector<std::string> extendedAttributeNames(const std::string& path) const = 0;

    // Whether the item carries the extended attribute of that full name.
    virtual bool hasExtendedAttribute(const std::string& path, const std::string& name) const = 0;

    // The immutable and append-only flags; empty when the file system does not
    // answer (no such ioctl, no permission to open the item).
    virtual std::optional<InodeFlags> inodeFlags(const std::string& path) const = 0;

    // The file system holding `path` (statvfs); empty when it cannot be read.
    virtual std::optional<FileSystemSpace> fileSystemSpace(const std::string& path) const = 0;

    // The process-wide reader of the running system, for the tree nodes that
    // load attributes lazily (they have no room for a reader of their own).
    // Installed at start (assembly::installProcessWideServices); reading
    // it before that is a programming error and stops the process.
    static const FileAttributeReader& system();
};

}  // namespace tdl::platform
