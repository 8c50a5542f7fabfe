#pragma once

// The file-system side of removing scanned items: moving them into a Trash
// folder (the freedesktop.org layout: files/ and info/), deleting them, and
// the facts the failure analysis reads. Paths are byte strings, used exactly.

#include "foundation/Result.h"
#include "platform/api/BulkDirectoryRoot.h"
#include "platform/api/FileAttributeReader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tdl::platform {

// One entry as it is now, a symbolic link not followed.
struct RemovalEntryFacts {
    bool isDirectory = false;
    bool isSymbolicLink = false;
    std::uint64_t linkCount = 0;
    // Whether this process may change it (write and search for a folder,
    // write for a file), judged with the effective user and group ids.
    bool writable = false;
    // Immutable and append-only; empty when the file system does not answer.
    std::optional<InodeFlags> flags;
};

// The volume an entry lies on.
struct RemovalVolumeFacts {
    // Its top directory: the highest folder above the entry that is still on
    // the entry's device.
    std::string topDirectory;
    // Mounted read-only (statvfs).
    bool readOnly = false;
};

// What the Trash of an item's volume is like.
enum class TrashState : std::uint8_t {
    // A folder of this user with files/ and info/ that can be written.
    usable = 0,
    // Not there, and it could not be made (or making it was not asked for).
    missing = 1,
    // Something that is not a folder stands where the Trash or one of its two
    // folders belongs. It is left as it is: it may be the user's data.
    blocked = 2,
    // There, but not safe or not possible to use: a symbolic link, a folder of
    // another owner, not writable, a shared .Trash without the sticky bit.
    unusable = 3,
};

struct TrashLookup {
    TrashState state = TrashState::missing;
    // The Trash folder (the one holding files/ and info/), or the place where
    // it was looked for.
    std::string path;
    // The top directory of the item's volume.
    std::string topDirectory;
    // The user's own Trash ($XDG_DATA_HOME/Trash), used for the volume that
    // holds it.
    bool isHomeTrash = false;
};

// Which file or folder an entry was, and its state then: the inode changes
// when the entry is replaced, the change time on every write, rename over it
// or change of its attributes.
struct EntryIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t changeSeconds = 0;
    std::uint32_t changeNanoseconds = 0;
    std::int64_t modificationSeconds = 0;
    std::uint32_t modificationNanoseconds = 0;

    bool operator==(const EntryIdentity&) const = default;
};

// An item as the scan found it. Removal reaches the item's folder from the
// scan root through descriptors (no symbolic link followed, never another
// mount than the root's), and acts only while the root is still the folder
// the scan read and the entry there is still the one identified.
struct ScannedEntry {
    // The scanned folder as the user gave it (links in it are followed, as the
    // scan did).
    std::string rootPath;
    // The names from the root down to the item; at least one.
    std::vector<std::string> components;
    bool isDirectory = false;
    // Files: bytes of data as scanned.
    std::optional<std::int64_t> logicalSize;
    // The root as the scan opened it; removal refuses without it.
    std::optional<ScanRootIdentity> rootIdentity;
    // The entry as identify() found it when the remove list was made (a scan
    // keeps no inode per node); removal refuses without it.
    std::optional<EntryIdentity> identity;

    // rootPath and the components joined with "/".
    std::string path() const;
};

enum class RemovalFailureKind : std::uint8_t {
    // A system call failed; `error` is its errno.
    system = 0,
    // The entry is no longer what was scanned (`detail` says how).
    changedSinceScan = 1,
    // A folder on the way from the root is gone, is a symbolic link now, or
    // lies on another device; `error` is the errno of the walk.
    pathChanged = 2,
    // The volume has no Trash folder that can be used (`error` is 0, or the
    // errno of the attempt).
    noUsableTrash = 3,
    // The scan root is not the folder the scan read any more (another folder
    // or a link stands at its path), or cannot be opened.
    rootChanged = 4,
    // Nothing is at the item's place any more (`error` is the errno).
    gone = 5,
    // The folder holds a mount point (`detail` names it, relative to the
    // folder): neither moved nor deleted, so the mounted files stay.
    holdsMountPoint = 6,
};

struct RemovalFailure {
    RemovalFailureKind kind = RemovalFailureKind::system;
    int error = 0;
    std::string detail;
};

using RemovalResult = foundation::Result<foundation::Ok, RemovalFailure>;

// Safe from any thread; every call is independent.
class RemovalFileSystem {
public:
    virtual ~RemovalFileSystem() = default;

    // Whether anything (a dangling link too) is at `path`: false only when
    // lstat says there is nothing (ENOENT, ENOTDIR).
    virtual bool entryExists(const std::string& path) const = 0;
    // Empty when `path` cannot be examined.
    virtual std::optional<RemovalEntryFacts> entryFacts(const std::string& path) const = 0;
    virtual std::optional<RemovalVolumeFacts> volumeFacts(const std::string& path) const = 0;

    // The Trash an item at `path` would be moved to. With `create`, a missing
    // Trash (and its files/ and info/) is made; nothing is ever deleted.
    virtual TrashLookup trashFor(const std::string& path, bool create) const = 0;

    // The entry's identity now, reached as a removal reaches it (the root
    // checked against rootIdentity, no link followed); nothing when it cannot
    // be reached. Called when the remove list is made.
    virtual std::optional<EntryIdentity> identify(const ScannedEntry& entry) const = 0;

    // Moves the entry into the Trash of its volume, with its .trashinfo
    // record. Never copies: a Trash on another device is a failure. A folder
    // with a mount point anywhere below it is refused.
    virtual RemovalResult moveToTrash(const ScannedEntry& entry) = 0;
    // Deletes the entry; a folder with everything in it, folder by folder,
    // never following a link inside it (links are removed, not their targets);
    // a folder with a mount point anywhere below it is refused as a whole.
    virtual RemovalResult removePermanently(const ScannedEntry& entry) = 0;
};

}  // namespace tdl::platform
