#pragma once

#include "filetree/tree/FileSystemItem.h"
#include "filetree/tree/VolumeSystemItem.h"

#include <vector>

namespace tdl::filetree {

class FolderScanner;

// Hears one FolderScanner. Held weakly by the scanner.
class FolderScannerListener {
public:
    virtual ~FolderScannerListener() = default;
    // One batch of found files. Called on the queue of the worker whose batch
    // is flushed, or, for the last batches, on the pool's controller queue:
    // several calls may run at once, and none should block for long.
    virtual void onScannerFoundFiles(FolderScanner& scanner, std::vector<FileSystemItemPtr> files) = 0;
    // Once per scanner, on the main queue, after every batch of that scanner:
    // the root with the whole tree and its totals, or null when there was no path.
    virtual void onScannerCompletedScanItem(FolderScanner& scanner, VolumeSystemItemPtr root) = 0;
};

}  // namespace tdl::filetree
