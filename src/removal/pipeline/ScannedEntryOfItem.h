#pragma once

#include "filetree/tree/FileSystemItem.h"
#include "platform/api/RemovalFileSystem.h"

#include <optional>

namespace tdl::removal {

// Where a scanned node lies (its root's path and the names down to it) and
// what the scan recorded of it: folder or file, the file's size, and the
// modification date when its attributes were read. Nothing for a node that
// is a root itself or no longer hangs below one.
std::optional<platform::ScannedEntry> scannedEntryOfItem(const filetree::FileSystemItem& item);

}  // namespace tdl::removal
