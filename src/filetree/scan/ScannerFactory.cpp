/*
 * Builds the core of each pool worker for a folder scan: every call makes a new files collector
 * and, when there is a root, a new reader, while the delegate, time codes and path start are the
 * same for all cores.
 */
#include "filetree/scan/ScannerFactory.h"

#include "filetree/scan/FolderScanWorker.h"
#include "filetree/scan/FolderScanWorkerFilesCollector.h"

namespace tdl::filetree {

ScannerFactory::ScannerFactory(std::weak_ptr<FolderScanWorkerFilesCollectorDelegate> filesCollectorDelegate,
                               std::shared_ptr<platform::BulkDirectoryRoot> root,
                               std::shared_ptr<const FileAgeBuckets> timeCodes, std::size_t relativePathStart)
    : m_filesCollectorDelegate(std::move(filesCollectorDelegate)), m_root(std::move(root)),
      m_timeCodes(std::move(timeCodes)), m_relativePathStart(relativePathStart)
{}

std::unique_ptr<ObjectWorkerCore> ScannerFactory::createWorker()
{
    // A null root still yields a core, with a null reader.
    return std::make_unique<FolderScanWorker>(FolderScanWorkerFilesCollector::create(m_filesCollectorDelegate),
                                              m_root ? m_root->makeReader() : nullptr, m_timeCodes,
                                              m_relativePathStart);
}

}  // namespace tdl::filetree
