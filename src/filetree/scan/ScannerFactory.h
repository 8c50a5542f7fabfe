#pragma once

#include "filetree/scan/FolderScanWorkerFilesCollectorDelegate.h"
#include "filetree/scan/ObjectTaskFactory.h"
#include "filetree/tree/FileAgeBuckets.h"
#include "platform/api/BulkDirectoryRoot.h"

#include <cstddef>
#include <memory>

namespace tdl::filetree {

// Makes the cores of one folder scan (FolderScanWorker), each with a files
// collector of its own for the scan and a reader of its own below the scan
// root. Used on the pool's controller queue only.
class ScannerFactory final : public ObjectTaskFactory {
public:
    ScannerFactory(std::weak_ptr<FolderScanWorkerFilesCollectorDelegate> filesCollectorDelegate,
                   std::shared_ptr<platform::BulkDirectoryRoot> root, std::shared_ptr<const FileAgeBuckets> timeCodes,
                   std::size_t relativePathStart);

    std::unique_ptr<ObjectWorkerCore> createWorker() override;

private:
    std::weak_ptr<FolderScanWorkerFilesCollectorDelegate> m_filesCollectorDelegate;
    // Null when the scan root could not be opened.
    std::shared_ptr<platform::BulkDirectoryRoot> m_root;
    std::shared_ptr<const FileAgeBuckets> m_timeCodes;
    std::size_t m_relativePathStart;
};

}  // namespace tdl::filetree
