#pragma once

#include "platform/api/ScannedRoots.h"

namespace tdl::platform {

// The scan root at `root.path` opened as the scan opened it (a root the user
// gave as a link is followed, as the scan followed it), O_PATH, and only
// while it is still the folder the scan read: its device, inode and (where
// the kernel tells it) mount compared with the recorded identity. Returns
// the descriptor, or -errno (-ESTALE for another folder at the path).
int openScannedRoot(const ScannedRoots::Root& root);

}  // namespace tdl::platform
