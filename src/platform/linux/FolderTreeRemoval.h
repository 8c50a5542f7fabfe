#pragma once

#include "foundation/Result.h"

#include <cstdint>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace tdl::platform {

// Walks and removes folder trees one descriptor at a time, relative to the
// folder they are in: every subfolder is opened without following a link and
// checked to be the folder that was examined, and no mount point (another
// device, another mount, or a bind mount's root) is ever entered or removed.
// Used by the removal of scanned items and by the content cache.

// statx of `name` in `folder` (the folder itself with an empty name), a link
// not followed; false with errno set.
bool statxAt(int folder, const char* name, struct statx& out);
dev_t deviceOf(const struct statx& st);
// The mount ID, 0 where the kernel gives none.
std::uint64_t mountIdOf(const struct statx& st);
// Whether the folder entry `st` is the root of a mount (a bind mount too) or
// lies on another mount than its folder's (`folderDevice`, `folderMount`).
bool isMountPoint(const struct statx& st, dev_t folderDevice, std::uint64_t folderMount);

// The first mount point below the folder `name` of `parent` (statx
// `expected`), relative to that folder; empty when there is none. Folders
// that cannot be entered are not looked into.
std::string mountPointBelow(int parent, const std::string& name, const struct statx& expected);

// Empties and removes the folder `name` of `parent`, which must still be the
// folder `expected`; each folder is listed once. Entries that cannot be
// removed are left (mount points always are); answers 0 or the first errno.
int removeFolderTree(int parent, const std::string& name, const struct statx& expected);

// How many folder entries the walks have listed in this process, for tests
// that check a removal lists each folder once.
std::uint64_t folderEntriesListed();

}  // namespace tdl::platform
