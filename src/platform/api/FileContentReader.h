#pragma once

// Reading the contents of regular files, for digests and format tests.
//
//     auto folder = reader.openFolder("/home/me");          // held open
//     auto opened = folder.value()->openRegularFile("Documents/a.pdf");
//     if (!opened) return;                                  // opened.error().reason
//     std::byte buffer[8192];
//     auto count = opened.value()->readAt(0, buffer);
//
// Files are opened below a folder that is held open: no symbolic link is
// followed on the way or at the end, nothing outside that folder and nothing
// on another file system than its own is reached, however the paths below it
// change meanwhile (a folder swapped for a link is refused, not followed).
// Paths below it may be longer than PATH_MAX. Nothing but a regular file is
// ever opened for reading (a FIFO or device that took a scanned file's place
// is refused before a byte is read).

#include "foundation/Result.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace tdl::platform {

// The file-system object behind a path: two paths with equal identities reach
// the same file (hard links, or one folder reached under two scan roots).
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// What a regular file was when it was looked at.
struct RegularFileStatus {
    FileIdentity identity;
    std::int64_t size = 0;        // bytes of data
    std::uint64_t linkCount = 1;  // names the file has (hard links)
};

enum class FileContentFailure : std::uint8_t {
    // Missing, unreachable, not permitted, a symbolic link on the way or at
    // the end, or on another file system.
    cannotOpen = 0,
    // A folder, FIFO, socket or device.
    notRegularFile = 1,
    // A read failed (an I/O error) or the file changed under the reader.
    readFailed = 2,
};

struct FileContentError {
    FileContentFailure reason = FileContentFailure::cannotOpen;
    int error = 0;  // errno, 0 when the failure is not a system call's
};

// One regular file open for reading. Used by one thread at a time.
class OpenedFileContent {
public:
    virtual ~OpenedFileContent() = default;
    // Identity and size as they were right after opening (fstat of the descriptor).
    virtual const RegularFileStatus& status() const = 0;
    // Fills `buffer` from byte `offset` on, going on after interrupted and
    // partial reads; fewer bytes only at the end of the file (0 past it).
    virtual foundation::Result<std::size_t, FileContentError> readAt(std::int64_t offset,
                                                                     std::span<std::byte> buffer) = 0;
    // The whole file will be read from start to end: a hint to read ahead.
    virtual void adviseSequential() {}
};

// A folder held open. `relative` names something below it: plain names
// joined by "/" (no ".", "..", empty or leading "/"), any length. Safe to
// share between threads.
class ContentFolder {
public:
    virtual ~ContentFolder() = default;
    // The status of the regular file at `relative`, without opening it for reading.
    virtual foundation::Result<RegularFileStatus, FileContentError> statRegularFile(
        std::string_view relative) const = 0;
    virtual foundation::Result<std::unique_ptr<OpenedFileContent>, FileContentError> openRegularFile(
        std::string_view relative) const = 0;
};

// Safe to share between threads.
class FileContentReader {
public:
    virtual ~FileContentReader() = default;
    // The folder at the absolute `path`, reached as the path says (a scan
    // folder the user chose may lie behind a link), held open until the
    // handle goes.
    virtual foundation::Result<std::unique_ptr<ContentFolder>, FileContentError> openFolder(
        const std::string& path) const = 0;
    // A scan root (ScannedRoots) opened this way is opened only while it is
    // still the folder the scan read.

    // The folder a file at the absolute `path` is read from, and the file's
    // path below it: the scan root holding it (nothing between the root and
    // the file is followed), else the file's own folder and its name.
    struct HeldFolder {
        std::unique_ptr<ContentFolder> folder;
        std::string relative;
    };
    foundation::Result<HeldFolder, FileContentError> openFolderHolding(const std::string& path) const;
    // The file at the absolute `path`, opened below openFolderHolding's folder.
    foundation::Result<std::unique_ptr<OpenedFileContent>, FileContentError> openRegularFile(
        const std::string& path) const;
};

}  // namespace tdl::platform
