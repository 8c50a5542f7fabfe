#pragma once

#include "platform/api/RemovalFileSystem.h"

#include <string>
#include <string_view>
#include <sys/types.h>
#include <unistd.h>

namespace tdl::platform {

// Removal on Linux, with the Trash laid out as freedesktop.org describes it:
// - the volume that holds the user's Trash (`homeTrashPath`, normally
//   $XDG_DATA_HOME/Trash) uses it;
// - any other volume uses $topdir/.Trash/$uid when $topdir/.Trash is a real
//   folder (not a link) with the sticky bit, else $topdir/.Trash-$uid (made
//   with mode 0700), where $topdir is the highest folder on the item's device.
// Every step below a scan root or a top directory is opened relative to the
// folder before it without following links or crossing a mount; items are
// renamed into the Trash (never copied) and deleted with unlinkat; a folder
// with a mount point below it (a bind mount too) is neither.
class LinuxRemovalFileSystem final : public RemovalFileSystem {
public:
    // `uid` names the per-user Trash folders and must own them.
    explicit LinuxRemovalFileSystem(std::string homeTrashPath, uid_t uid = ::geteuid());

    bool entryExists(const std::string& path) const override;
    std::optional<RemovalEntryFacts> entryFacts(const std::string& path) const override;
    std::optional<RemovalVolumeFacts> volumeFacts(const std::string& path) const override;
    TrashLookup trashFor(const std::string& path, bool create) const override;
    std::optional<EntryIdentity> identify(const ScannedEntry& entry) const override;
    RemovalResult moveToTrash(const ScannedEntry& entry) override;
    RemovalResult removePermanently(const ScannedEntry& entry) override;

    // The Path= value of a .trashinfo record: every byte but the unreserved
    // characters of RFC 2396 (letters, digits, "-_.!~*'()") and "/" written as
    // "%" and two upper-case hexadecimal digits, so newlines, "%" and bytes
    // that are not UTF-8 survive exactly.
    static std::string escapeTrashInfoPath(std::string_view path);

    // Folder entries the removals of this process have read so far: each
    // folder is listed once, so a tree costs its entries, not their square.
    // The tests compare it; any thread.
    static std::uint64_t entriesListed();

private:
    std::string m_homeTrashPath;
    uid_t m_uid;
};

}  // namespace tdl::platform
