#include "categories/duplicates/DuplicatesSearcherImpl.h"

#include "foundation/SerialQueue.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace tdl::categories {

using filetree::FileSystemItemPtr;
using platform::FileIdentity;

namespace {

struct IdentityHash {
    std::size_t operator()(const FileIdentity& identity) const noexcept
    {
        return std::hash<std::uint64_t>()(identity.inode * 0x9E3779B97F4A7C15ULL ^ identity.device);
    }
};

struct Candidate {
    FileSystemItemPtr item;
    std::int64_t size = 0;
};

// A file keyed by its windows only, waiting for the whole-content digest.
struct StagedFile {
    FileSystemItemPtr item;
    std::int64_t size = 0;
    FileIdentity identity;
};

void bySizeDescending(auto& files)
{
    std::stable_sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.size > b.size; });
}

}  // namespace

// Shared by the digest operations. The work lists are written before the
// operations that read them are added or become ready; everything else is
// guarded by `lock` (the searcher's hash-access lock).
struct DuplicatesSearcherImpl::SearchState {
    std::shared_ptr<const FileSeparator> separator;
    std::shared_ptr<foundation::SerialExecutor> queue;
    std::weak_ptr<DuplicatesSearcherImpl> searcher;
    std::shared_ptr<model::ItemsProcessNotifier> notifier;  // set before the first operation

    std::vector<Candidate> candidates;  // written on the queue before the workers are added
    std::atomic<std::size_t> nextCandidate{0};
    std::vector<StagedFile> confirmations;  // written by the sorting step, read by the confirming workers
    std::atomic<std::size_t> nextConfirmation{0};
    // Read without the lock by the workers between files, so a cancel stops
    // them soon; decisions to file are taken under the lock.
    std::atomic<bool> cancelled{false};

    std::mutex lock;
    // Only whole-content and empty-file keys: the result.
    std::shared_ptr<DuplicatesSearchStorage> itemsBySizeAndHash = std::make_shared<DuplicatesSearchStorage>();
    // Files already claimed by one of their paths.
    std::unordered_set<FileIdentity, IdentityHash> claimed;
    // Window keys of the large files, by size.
    std::unordered_map<std::int64_t, std::unordered_map<FileItemHash, std::vector<StagedFile>>> partial;

    void countProcessed(std::int64_t count = 1) { notifier->addProcessed(count); }

    void hashCandidates();
    void hashCandidate(const Candidate& candidate, DigestWorkspace& workspace);
    void chooseConfirmations();
    void confirmStagedFiles();
    void confirmStagedFile(const StagedFile& staged, DigestWorkspace& workspace);
    void report();
};

void DuplicatesSearcherImpl::SearchState::hashCandidates()
{
    auto workspace = separator->makeWorkspace();
    while (!cancelled.load(std::memory_order_relaxed)) {
        std::size_t index = nextCandidate.fetch_add(1);
        if (index >= candidates.size())
            return;
        hashCandidate(candidates[index], *workspace);
    }
}

void DuplicatesSearcherImpl::SearchState::hashCandidate(const Candidate& candidate, DigestWorkspace& workspace)
{
    const filetree::FileSystemItem& item = *candidate.item;
    const std::string path = item.path();
    const platform::FileContentReader& reader = separator->reader();

    if (candidate.size == 0) {
        // Keyed by name; looked at only to tell two paths of one file apart.
        auto status = reader.statRegularFile(path);
        std::lock_guard guard(lock);
        if (cancelled)
            return;
        if (status && status.value().size == 0 && claimed.insert(status.value().identity).second)
            itemsBySizeAndHash->itemForKey(0)
                ->itemForKey(StringFileItemHash::emptyFileKey(item.name()))
                ->add(candidate.item);
        countProcessed();
        return;
    }

    auto opened = reader.openRegularFile(path);
    // A file that changed since the scan measured it takes no part.
    if (!opened || opened.value()->status().size != candidate.size) {
        std::lock_guard guard(lock);
        if (!cancelled)
            countProcessed();
        return;
    }
    platform::OpenedFileContent& file = *opened.value();
    const FileIdentity identity = file.status().identity;
    {
        std::lock_guard guard(lock);
        if (cancelled)
            return;
        if (!claimed.insert(identity).second) {
            // Another path of a file that is read (or was) through that path.
            countProcessed();
            return;
        }
    }

    bool fullHash = FileSeparator::isNeedFullHashBuildForName(item.name(), file);
    std::optional<StringFileItemHash> key =
        FileSeparator::calculateHashForFile(file, candidate.size, fullHash, workspace);

    std::lock_guard guard(lock);
    if (cancelled)
        return;
    if (!key) {
        countProcessed();
    } else if (key->kind() == FileItemHashKind::partialContent) {
        partial[candidate.size][*key].push_back(StagedFile{candidate.item, candidate.size, identity});
    } else {
        itemsBySizeAndHash->itemForKey(candidate.size)->itemForKey(*key)->add(candidate.item);
        countProcessed();
    }
}

// After every candidate has its first key: a large file is read whole when
// another file of its size has the same window key, or when a file of its
// size was already read whole (its kind of file always is); a file alone
// with its window key has no duplicate.
void DuplicatesSearcherImpl::SearchState::chooseConfirmations()
{
    std::lock_guard guard(lock);
    if (cancelled)
        return;
    for (auto& [size, buckets] : partial) {
        const auto* wholeKeyed = itemsBySizeAndHash->existingItemForKey(size);
        bool sizeHasWholeDigests = wholeKeyed && !(*wholeKeyed)->isEmpty();
        for (auto& [key, files] : buckets) {
            if (files.size() >= 2 || sizeHasWholeDigests) {
                for (StagedFile& file : files)
                    confirmations.push_back(std::move(file));
            } else {
                countProcessed(static_cast<std::int64_t>(files.size()));
            }
        }
    }
    partial.clear();
    bySizeDescending(confirmations);
}

void DuplicatesSearcherImpl::SearchState::confirmStagedFiles()
{
    auto workspace = separator->makeWorkspace();
    while (!cancelled.load(std::memory_order_relaxed)) {
        std::size_t index = nextConfirmation.fetch_add(1);
        if (index >= confirmations.size())
            return;
        confirmStagedFile(confirmations[index], *workspace);
    }
}

void DuplicatesSearcherImpl::SearchState::confirmStagedFile(const StagedFile& staged, DigestWorkspace& workspace)
{
    auto opened = separator->reader().openRegularFile(staged.item->path());
    std::optional<std::string> digest;
    // Still the file whose windows were read, of the size it was filed under.
    if (opened && opened.value()->status().identity == staged.identity && opened.value()->status().size == staged.size)
        digest = md5HashOfFile(*opened.value(), staged.size, workspace);
    std::lock_guard guard(lock);
    if (cancelled)
        return;
    if (digest)
        itemsBySizeAndHash->itemForKey(staged.size)
            ->itemForKey(StringFileItemHash(FileItemHashKind::wholeContent, std::move(*digest)))
            ->add(staged.item);
    countProcessed();
}

void DuplicatesSearcherImpl::SearchState::report()
{
    {
        std::lock_guard guard(lock);
        if (cancelled)
            return;
    }
    // The final count is posted before the result, so the listener hears them in that order.
    notifier->finish();
    queue->async([weakSearcher = searcher] {
        if (auto self = weakSearcher.lock())
            self->reportResult();
    });
}

// ---- DuplicatesSearcherImpl

DuplicatesSearcherImpl::DuplicatesSearcherImpl(std::int64_t minLogicalFileSize,
                                               DuplicatesSearcherEnvironment environment)
    : m_queue(environment.queue ? std::move(environment.queue)
                                : std::make_shared<foundation::SerialQueue>("com.brennix.tandrel.duplicates-searcher")),
      m_search(std::make_shared<SearchState>()),
      m_hashCalculationQueue(std::make_unique<foundation::OperationQueue>(
          "com.brennix.tandrel.duplicates-searcher.hashing", kHashWorkerCount, std::move(environment.hashRunner))),
      m_minLogicalFileSize(minLogicalFileSize),
      m_progressQueue(environment.progressQueue ? std::move(environment.progressQueue)
                                                : std::make_shared<foundation::SerialQueue>(
                                                      "com.brennix.tandrel.duplicates-searcher.progress"))
{
    if (!environment.fileSeparator)
        std::abort();  // the platform's reader and MD5 must be handed in
    m_search->separator = std::move(environment.fileSeparator);
    m_search->queue = m_queue;
}

std::shared_ptr<DuplicatesSearcherImpl> DuplicatesSearcherImpl::create(std::int64_t minLogicalFileSize,
                                                                       DuplicatesSearcherEnvironment environment)
{
    std::shared_ptr<DuplicatesSearcherImpl> searcher(
        new DuplicatesSearcherImpl(minLogicalFileSize, std::move(environment)));
    searcher->m_search->searcher = searcher;
    return searcher;
}

DuplicatesSearcherImpl::~DuplicatesSearcherImpl()
{
    {
        std::lock_guard guard(m_search->lock);
        m_search->cancelled = true;
    }
    m_hashCalculationQueue->cancelAllOperations();
    // A started notifier keeps reporting until it is finished.
    if (m_search->notifier)
        m_search->notifier->finish();
    m_hashCalculationQueue.reset();  // waits for the operations that are running
}

void DuplicatesSearcherImpl::addItems(std::vector<FileSystemItemPtr> items,
                                      std::shared_ptr<const filetree::FileSystemItemAcceptabilityChecker> checker)
{
    m_queue->async([weakSelf = weak_from_this(), items = std::move(items), checker = std::move(checker)] {
        if (auto self = weakSelf.lock())
            self->fileItems(items, checker.get());
    });
}

void DuplicatesSearcherImpl::fileItems(const std::vector<FileSystemItemPtr>& items,
                                       const filetree::FileSystemItemAcceptabilityChecker* checker)
{
    if (m_wasUsed)
        return;
    for (const FileSystemItemPtr& item : items) {
        if (!item || item->isDir())
            continue;
        if (item->logicalSize() < m_minLogicalFileSize)
            continue;
        if (checker) {
            if (!checker->isAcceptable(*item) || !checker->isAcceptableByHiddenParent(*item))
                continue;
        } else if (item->isHiddenItem() || item->isInHiddenFolder()) {
            continue;
        }
        if (item->isInPackage())
            continue;
        m_itemsBySize.itemForKey(item->logicalSize())->add(item);
    }
}

void DuplicatesSearcherImpl::start(std::weak_ptr<model::DuplicatesSearcherListener> listener)
{
    m_queue->async([weakSelf = weak_from_this(), listener = std::move(listener)] {
        auto self = weakSelf.lock();
        if (!self)
            return;
        if (self->m_wasUsed) {
            if (auto refused = listener.lock())
                refused->searcherDidFinish(*self, false);
            return;
        }
        self->m_wasUsed = true;
        self->m_listener = listener;
        self->calculateHashes();
    });
}

void DuplicatesSearcherImpl::calculateHashes()
{
    SearchState& search = *m_search;
    std::int64_t total = 0;
    m_itemsBySize.forEach([&](const std::int64_t& size, const std::shared_ptr<ItemsStorage<std::int64_t>::Set>& set) {
        if (set->count() < 2)
            return;
        total += set->count();
        set->forEach([&](const FileSystemItemPtr& item) { search.candidates.push_back(Candidate{item, size}); });
    });
    // Nothing files by size any more; the candidates hold what takes part.
    m_itemsBySize.removeAll();
    // Large files first, so that no worker is left with one big file at the end.
    bySizeDescending(search.candidates);

    auto notifier = model::ItemsProcessNotifier::create(
        total,
        [weakSelf = weak_from_this(), queue = m_queue](model::ItemsProcessStateData progress) {
            queue->async([weakSelf, progress] {
                if (auto self = weakSelf.lock())
                    self->reportProgress(progress);
            });
        },
        m_progressQueue);
    m_progressNotifier = notifier;
    search.notifier = notifier;
    notifier->start();

    // Four workers take the candidates one by one; when all have finished the
    // large files that need it are chosen, four workers read them whole, and
    // then the result is reported.
    std::shared_ptr<SearchState> shared = m_search;
    std::vector<std::shared_ptr<foundation::Operation>> hashWorkers;
    for (int i = 0; i < kHashWorkerCount; ++i)
        hashWorkers.push_back(std::make_shared<foundation::BlockOperation>([shared] { shared->hashCandidates(); }));
    auto choose = std::make_shared<foundation::BlockOperation>([shared] { shared->chooseConfirmations(); });
    for (auto& worker : hashWorkers)
        choose->addDependency(worker);
    std::vector<std::shared_ptr<foundation::Operation>> confirmWorkers;
    for (int i = 0; i < kHashWorkerCount; ++i) {
        auto worker = std::make_shared<foundation::BlockOperation>([shared] { shared->confirmStagedFiles(); });
        worker->addDependency(choose);
        confirmWorkers.push_back(std::move(worker));
    }
    auto reportOperation = std::make_shared<foundation::BlockOperation>([shared] { shared->report(); });
    for (auto& worker : confirmWorkers)
        reportOperation->addDependency(worker);

    for (auto& worker : hashWorkers)
        m_hashCalculationQueue->addOperation(worker);
    m_hashCalculationQueue->addOperation(choose);
    for (auto& worker : confirmWorkers)
        m_hashCalculationQueue->addOperation(worker);
    m_hashCalculationQueue->addOperation(reportOperation);
}

void DuplicatesSearcherImpl::cancel()
{
    m_queue->async([weakSelf = weak_from_this()] {
        auto self = weakSelf.lock();
        if (!self || !self->m_wasUsed)
            return;
        // From here on nothing is filed: the storage handed over below is
        // read by its consumers without a lock while the workers wind down.
        {
            std::lock_guard guard(self->m_search->lock);
            self->m_search->cancelled = true;
        }
        self->m_hashCalculationQueue->cancelAllOperations();
        if (self->m_progressNotifier)
            self->m_progressNotifier->finish();
        // Posted behind the final progress report.
        self->m_queue->async([weakSelf] {
            if (auto again = weakSelf.lock())
                again->reportResult();
        });
    });
}

void DuplicatesSearcherImpl::reportResult()
{
    auto listener = m_listener.lock();
    if (!listener)
        return;
    listener->searcherDidCollectResult(*this, m_search->itemsBySizeAndHash);
    listener->searcherDidFinish(*this, true);
}

void DuplicatesSearcherImpl::reportProgress(const model::ItemsProcessStateData& progress)
{
    if (auto listener = m_listener.lock())
        listener->searcherDidUpdateProgress(*this, progress);
}

}  // namespace tdl::categories
