#pragma once

#include <cstdint>
#include <string_view>

namespace tdl::platform {

// What an entry is. From the directory listing alone it may be `unknown`
// (some file systems do not say); the attributes always say.
enum class DirectoryEntryKind : std::uint8_t {
    unknown = 0,
    regularFile = 1,
    directory = 2,
    symbolicLink = 3,
    // FIFOs, sockets, character and block devices.
    other = 4,
};

// The attributes of one entry, read without following a symbolic link.
struct DirectoryEntryAttributes {
    DirectoryEntryKind kind = DirectoryEntryKind::unknown;
    // Regular files only (0 otherwise): bytes of data and bytes allocated on disk.
    std::int64_t totalSize = 0;
    std::int64_t allocatedSize = 0;
    // Last modification, since 1970-01-01 UTC.
    std::int64_t modificationSeconds = 0;
    std::int64_t modificationNanoseconds = 0;
    std::uint32_t linkCount = 0;
    // The file's identity: the device that holds it and its inode number.
    // Several entries with one identity are hard links of one file.
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    // Directories only: the entry is the root of another mounted file system
    // (or of a bind mount).
    bool isMountPoint = false;
    // File-manager flags of another platform; Linux has none, so always 0.
    std::uint16_t fileManagerFlags = 0;
};

// Told about the entries of one folder while it is read ("." and ".." never).
class DirectoryEntryVisitor {
public:
    virtual ~DirectoryEntryVisitor() = default;
    // First look at an entry, from the listing alone (`kind` may be unknown).
    // False skips it without reading its attributes.
    virtual bool wantsEntry(std::string_view name, DirectoryEntryKind kind) = 0;
    // An entry that was wanted, with its attributes. An entry that vanished
    // before its attributes could be read is not reported; neither is one
    // whose attributes could not be read (the folder's result says so).
    virtual void onEntry(std::string_view name, const DirectoryEntryAttributes& attributes) = 0;
    // After each bulk read of entries (one buffer full, or the last part).
    virtual void onEntriesBufferDone() {}
};

enum class FolderReadStatus : std::uint8_t {
    // Every entry was read.
    read = 0,
    // The folder could not be opened: nothing was visited.
    cannotOpen = 1,
    // Not every entry could be read: the listing failed part-way, or the
    // attributes of some entries could not be read (EIO, ESTALE on network
    // and FUSE file systems). The entries visited stand; the others are missing.
    failedPartWay = 2,
};

struct FolderReadResult {
    FolderReadStatus status = FolderReadStatus::read;
    // errno of the (first) failure, 0 when read.
    int error = 0;
};

// Reads folders below one scan root (BulkDirectoryRoot) in bulk: entries with
// their attributes, through one buffer that is reused for every folder.
// One reader per thread; not safe to share.
class BulkDirectoryReader {
public:
    virtual ~BulkDirectoryReader() = default;

    // Reads the folder at `relativePath` below the root ("" is the root
    // itself; components joined with "/", no "." or ".."). No component is
    // followed if it is a symbolic link, and the walk does not leave the
    // root's file system, so a folder swapped for a link during a scan cannot
    // lead out of the scanned folder. Reading folders depth first (a folder,
    // then the folders below it) is cheapest: a reader may keep the folders
    // it read last open to reach their subfolders from them.
    virtual FolderReadResult readFolder(std::string_view relativePath, DirectoryEntryVisitor& visitor) = 0;
};

}  // namespace tdl::platform
