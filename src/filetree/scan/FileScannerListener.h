#pragma once

#include "filetree/tree/FileSystemItem.h"
#include "filetree/tree/VolumeSystemItem.h"

#include <vector>

namespace tdl::filetree {

class FileScanner;

// Hears the scans of a FileScanner (the scan driver). Held weakly.
class FileScannerListener {
public:
    virtual ~FileScannerListener() = default;
    // One batch of found files, on a scan worker's queue or, for the last
    // batches of a scan, on the scan pool's controller queue; several calls
    // may run at once.
    virtual void foundFiles(const std::vector<FileSystemItemPtr>& files) = 0;
    // The scan ended: the root with the whole tree and its totals, on the main
    // queue; or, at once on the caller's queue with no root, a refused scan.
    virtual void completedScanItem(FileScanner& scanner, VolumeSystemItemPtr root) = 0;
};

}  // namespace tdl::filetree
