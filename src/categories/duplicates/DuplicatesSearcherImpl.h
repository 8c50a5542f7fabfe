#pragma once

// The duplicate search of one scan.
//
//     auto searcher = DuplicatesSearcherImpl::create(minSize, {.fileSeparator = separator});   // one per scan
//     searcher->addItems(batch, checker);   // during the scan, from any thread
//     searcher->start(listener);            // after the last folder
//     searcher->cancel();                   // the user stopped the scan
//
// While the scan runs, files are filed by logical size. After start, every
// file whose size is shared gets a content key on four workers, and the
// result (a DuplicatesSearchStorage) goes to the listener. A large file is
// first keyed by three windows only; that key is a filter and never groups
// anything: every file it cannot tell apart from another one of its size is
// then read whole, and only whole-content digests (and the name keys of empty
// files) enter the result. Each file is read once however many scanned paths
// reach it, and only one of those paths takes part in the result.

#include "categories/duplicates/DuplicatesSearchStorage.h"
#include "categories/duplicates/FileSeparator.h"
#include "categories/duplicates/ItemsStorage.h"
#include "foundation/Executor.h"
#include "foundation/OperationQueue.h"
#include "model/progress/ItemsProcessNotifier.h"
#include "model/scan/DuplicatesSearcher.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tdl::categories {

struct DuplicatesSearcherEnvironment {
    // Runs the bodies of addItems, start and cancel one at a time, in the order
    // of the calls, and every call of the listener. Default: a serial queue of
    // its own.
    std::shared_ptr<foundation::SerialExecutor> queue;
    // Runs the digest operations; null: the operation queue's own threads.
    std::shared_ptr<foundation::Executor> hashRunner;
    // Runs the progress reports every 0.1 s. Default: a serial queue of its own.
    std::shared_ptr<foundation::Executor> progressQueue;
    // Reads and digests the candidates (over the platform's file content
    // reader and MD5); required.
    std::shared_ptr<const FileSeparator> fileSeparator;
};

class DuplicatesSearcherImpl final : public model::DuplicatesSearcher,
                                     public std::enable_shared_from_this<DuplicatesSearcherImpl> {
public:
    // Files whose logical size is below `minLogicalFileSize` bytes take no part.
    static std::shared_ptr<DuplicatesSearcherImpl> create(std::int64_t minLogicalFileSize,
                                                          DuplicatesSearcherEnvironment environment);
    // Stops the digest operations that have not begun and waits for running ones.
    ~DuplicatesSearcherImpl() override;
    DuplicatesSearcherImpl(const DuplicatesSearcherImpl&) = delete;
    DuplicatesSearcherImpl& operator=(const DuplicatesSearcherImpl&) = delete;

    // Ignored once started.
    void addItems(std::vector<filetree::FileSystemItemPtr> items,
                  std::shared_ptr<const filetree::FileSystemItemAcceptabilityChecker> checker) override;
    // Before start: nothing. While hashing: the work not yet begun is dropped
    // and the result as it stands goes to the listener, then the end (true).
    // Afterwards: the result and the end again.
    void cancel() override;
    // A second start is refused: `listener` hears searcherDidFinish(false).
    void start(std::weak_ptr<model::DuplicatesSearcherListener> listener) override;

    // Null until the digest phase begins. On the searcher's queue only.
    std::shared_ptr<model::ItemsProcessNotifier> progressNotifier() const { return m_progressNotifier; }
    void setProgressNotifier(std::shared_ptr<model::ItemsProcessNotifier> notifier)
    {
        m_progressNotifier = std::move(notifier);
    }

    static constexpr int kHashWorkerCount = 4;

private:
    struct SearchState;

    DuplicatesSearcherImpl(std::int64_t minLogicalFileSize, DuplicatesSearcherEnvironment environment);

    void fileItems(const std::vector<filetree::FileSystemItemPtr>& items,
                   const filetree::FileSystemItemAcceptabilityChecker* checker);
    void calculateHashes();
    // On the queue: the result and the end, when the listener is still there.
    void reportResult();
    void reportProgress(const model::ItemsProcessStateData& progress);

    // The SearchState holds what the digest operations share (the result, its lock); operations never hold the
    // searcher itself, so the searcher can be released from any thread.
    std::shared_ptr<foundation::SerialExecutor> m_queue;
    bool m_wasUsed = false;                                       // queue only
    std::weak_ptr<model::DuplicatesSearcherListener> m_listener;  // queue only
    ItemsStorage<std::int64_t> m_itemsBySize;                     // queue only
    std::shared_ptr<SearchState> m_search;                        // holds itemsBySizeAndHash
    std::unique_ptr<foundation::OperationQueue> m_hashCalculationQueue;
    const std::int64_t m_minLogicalFileSize;
    std::shared_ptr<model::ItemsProcessNotifier> m_progressNotifier;  // queue only
    std::shared_ptr<foundation::Executor> m_progressQueue;
};

}  // namespace tdl::categories
