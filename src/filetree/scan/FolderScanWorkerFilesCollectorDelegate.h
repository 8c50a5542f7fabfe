#pragma once

#include "filetree/tree/FileSystemItem.h"

#include <memory>
#include <vector>

namespace tdl::filetree {

class FolderScanWorkerFilesCollector;

// Receives the batches of the files collectors of one scan (the FolderScanner).
class FolderScanWorkerFilesCollectorDelegate {
public:
    virtual ~FolderScanWorkerFilesCollectorDelegate() = default;
    // A collector was made (on the pool's controller queue, while the worker's core is made).
    virtual void onFilesCollectorCreated(const std::shared_ptr<FolderScanWorkerFilesCollector>& collector) = 0;
    // A batch, on the queue that flushed it.
    virtual void onFilesCollectorCollectFiles(FolderScanWorkerFilesCollector& collector,
                                              std::vector<FileSystemItemPtr> files) = 0;
};

}  // namespace tdl::filetree
