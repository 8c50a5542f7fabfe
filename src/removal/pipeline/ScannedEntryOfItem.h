#pragma once

#include "filetree/tree/FileSystemItem.h"
#include "platform/api/RemovalFileSystem.h"

#include <optional>

namespace tdl::removal {

// Where a scanned node lies (its root's path and identity, and the names down
// to it) and what the scan recorded of it: folder or file, and the file's
// size. Without the entry's identity (RemovalFileSystem::identify adds it).
// Nothing for a node that is a root itself or no longer hangs below one.
std::optional<platform::ScannedEntry> scannedEntryOfItem(const filetree::FileSystemItem& item);

}  // namespace tdl::removal
