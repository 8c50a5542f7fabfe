#include "categories/duplicates/DuplicatesSearcherImpl.h"

#include "filetree/tree/FolderSystemItem.h"
#include "foundation/PathText.h"
#include "foundation/SerialQueue.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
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

// Files up to this size are read whole at once: one open and one read cost
// about what the window pass would, and the window pass would then have to
// open and read them again.
constexpr std::int64_t kReadWholeLimit = static_cast<std::int64_t>(kWholeDigestReadSize);

// A worker files what it found under the lock once it holds this many files,
// or this many bytes were read for them, or the next file is of another size.
constexpr std::size_t kFlushFileCount = 64;
constexpr std::int64_t kFlushByteCount = 4 << 20;

struct Candidate {
    FileSystemItemPtr item;
    std::int64_t size = 0;
    const platform::ContentFolder* root = nullptr;  // null: the tree's root folder could not be opened
    // Planned for the window pass and, when the windows match another
    // file's, the whole read: two digest operations of the progress.
    bool windowed = false;

    std::int64_t units() const { return windowed ? 2 : 1; }
};

// A file keyed by its windows only, waiting for the whole-content digest.
struct StagedFile {
    FileSystemItemPtr item;
    std::int64_t size = 0;
    FileIdentity identity;
    const platform::ContentFolder* root = nullptr;
};

void bySizeDescending(auto& files)
{
    std::stable_sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.size > b.size; });
}

}  // namespace

// Shared by the digest operations. The work lists are written before the
// operations that read them are added or become ready; everything else is
// guarded by `lock` (the searcher's hash-access lock), apart from the
// workers' count, guarded by `workersMutex`.
struct DuplicatesSearcherImpl::SearchState {
    std::shared_ptr<const FileSeparator> separator;
    std::shared_ptr<foundation::SerialExecutor> queue;
    std::weak_ptr<DuplicatesSearcherImpl> searcher;
    std::shared_ptr<model::ItemsProcessNotifier> notifier;  // set before the first operation

    // The root folders of the candidates' trees, held open for the search.
    std::vector<std::unique_ptr<platform::ContentFolder>> roots;
    // More than one root: one file may be reached under two of them.
    bool severalRoots = false;
    std::vector<Candidate> candidates;  // written on the queue before the workers are added
    std::atomic<std::size_t> nextCandidate{0};
    std::vector<StagedFile> confirmations;  // written by the sorting step, read by the confirming workers
    std::atomic<std::size_t> nextConfirmation{0};
    // Read without the lock by the workers between reads, so a cancel stops
    // them soon; decisions to file are taken under the lock.
    std::atomic<bool> cancelled{false};

    std::mutex lock;
    // Only whole-content and empty-file keys: the result.
    std::shared_ptr<DuplicatesSearchStorage> itemsBySizeAndHash = std::make_shared<DuplicatesSearchStorage>();
    // Files already claimed by one of their paths.
    std::unordered_set<FileIdentity, IdentityHash> claimed;
    // Window keys of the large files, by size.
    std::unordered_map<std::int64_t, std::unordered_map<FileItemHash, std::vector<StagedFile>>> partial;

    // Operations that have begun and not yet ended; none begins once `ended`.
    std::mutex workersMutex;
    std::condition_variable workersIdle;
    int activeWorkers = 0;
    bool ended = false;

    // What one worker found since it last took the lock.
    struct Found {
        enum class Kind : std::uint8_t {
            counted,
            keyed,
            staged
        };
        Kind kind = Kind::counted;
        std::int64_t units = 1;  // digest operations it stands for
        bool claim = false;      // to be claimed by its identity first
        FileIdentity identity;
        const Candidate* candidate = nullptr;
        const StagedFile* staged = nullptr;
        std::optional<FileItemHash> key;
    };
    struct Batch {
        std::vector<Found> found;
        std::int64_t bytes = 0;
        std::int64_t lastSize = -1;
        bool due(std::int64_t nextSize) const
        {
            return !found.empty() &&
                (found.size() >= kFlushFileCount || bytes >= kFlushByteCount || nextSize != lastSize);
        }
    };

    bool beginWork();
    void endWork();
    void endAndWaitForWorkers();
    bool needsClaim(const platform::RegularFileStatus& status) const { return severalRoots || status.linkCount > 1; }

    template <typename Entry>
    void work(const std::vector<Entry>& entries, std::atomic<std::size_t>& next,
              void (SearchState::*step)(const Entry&, DigestWorkspace&, Batch&, std::string&));
    void hashCandidates();
    void hashCandidate(const Candidate& candidate, DigestWorkspace& workspace, Batch& batch, std::string& relative);
    void chooseConfirmations();
    void confirmStagedFiles();
    void confirmStagedFile(const StagedFile& staged, DigestWorkspace& workspace, Batch& batch, std::string& relative);
    void file(Batch& batch);
    void report();
};

bool DuplicatesSearcherImpl::SearchState::beginWork()
{
    std::lock_guard guard(workersMutex);
    if (ended || cancelled.load())
        return false;
    ++activeWorkers;
    return true;
}

void DuplicatesSearcherImpl::SearchState::endWork()
{
    std::lock_guard guard(workersMutex);
    if (--activeWorkers == 0)
        workersIdle.notify_all();
}

void DuplicatesSearcherImpl::SearchState::endAndWaitForWorkers()
{
    std::unique_lock guard(workersMutex);
    ended = true;
    workersIdle.wait(guard, [&] { return activeWorkers == 0; });
}

// Files the batch under the lock; after a cancel nothing is filed any more
// (the storage has been handed over).
void DuplicatesSearcherImpl::SearchState::file(Batch& batch)
{
    if (batch.found.empty())
        return;
    std::int64_t units = 0;
    {
        std::lock_guard guard(lock);
        if (cancelled) {
            batch = Batch{};
            return;
        }
        for (Found& found : batch.found) {
            units += found.units;
            if (found.kind == Found::Kind::counted)
                continue;
            // Another path of a file that is filed (or was) through that path.
            if (found.claim && !claimed.insert(found.identity).second) {
                if (found.kind == Found::Kind::staged)
                    ++units;  // its whole read will not come
                continue;
            }
            if (found.kind == Found::Kind::keyed) {
                const FileSystemItemPtr& item = found.candidate ? found.candidate->item : found.staged->item;
                std::int64_t size = found.candidate ? found.candidate->size : found.staged->size;
                itemsBySizeAndHash->itemForKey(size)->itemForKey(*found.key)->add(item);
            } else {
                const Candidate& candidate = *found.candidate;
                partial[candidate.size][*found.key].push_back(
                    StagedFile{candidate.item, candidate.size, found.identity, candidate.root});
            }
        }
    }
    notifier->addProcessed(units);
    batch.found.clear();
    batch.bytes = 0;
}

// One worker: takes the entries one by one and files what it found in
// batches, until none is left or the search is cancelled.
template <typename Entry>
void DuplicatesSearcherImpl::SearchState::work(const std::vector<Entry>& entries, std::atomic<std::size_t>& next,
                                               void (SearchState::*step)(const Entry&, DigestWorkspace&, Batch&,
                                                                         std::string&))
{
    if (!beginWork())
        return;
    {
        auto workspace = separator->makeWorkspace(&cancelled);
        Batch batch;
        std::string relative;
        while (!cancelled.load(std::memory_order_relaxed)) {
            std::size_t index = next.fetch_add(1);
            if (index >= entries.size())
                break;
            const Entry& entry = entries[index];
            if (batch.due(entry.size))
                file(batch);
            (this->*step)(entry, *workspace, batch, relative);
        }
        file(batch);
    }
    endWork();
}

void DuplicatesSearcherImpl::SearchState::hashCandidates()
{
    work(candidates, nextCandidate, &SearchState::hashCandidate);
}

void DuplicatesSearcherImpl::SearchState::hashCandidate(const Candidate& candidate, DigestWorkspace& workspace,
                                                        Batch& batch, std::string& relative)
{
    batch.lastSize = candidate.size;
    Found& found = batch.found.emplace_back();
    found.candidate = &candidate;
    found.units = candidate.units();
    const filetree::FileSystemItem& item = *candidate.item;
    if (!candidate.root || !FileSeparator::rootAndRelativePath(item, relative))
        return;

    if (candidate.size == 0) {
        // Keyed by name; looked at to see it is still an empty regular file
        // below the root, and to tell two paths of one file apart.
        auto status = candidate.root->statRegularFile(relative);
        if (!status || status.value().size != 0)
            return;
        found.kind = Found::Kind::keyed;
        found.identity = status.value().identity;
        found.claim = needsClaim(status.value());
        found.key = StringFileItemHash::emptyFileKey(item.name());
        return;
    }

    auto opened = candidate.root->openRegularFile(relative);
    // A file that changed since the scan measured it takes no part.
    if (!opened || opened.value()->status().size != candidate.size)
        return;
    platform::OpenedFileContent& file = *opened.value();
    found.identity = file.status().identity;
    found.claim = needsClaim(file.status());
    if (found.claim && candidate.size > kReadWholeLimit) {
        // Claimed before it is read, so a large file is read only once.
        std::lock_guard guard(lock);
        if (cancelled || !claimed.insert(found.identity).second)
            return;
        found.claim = false;
    }

    bool fullHash = FileSeparator::isNeedFullHashBuildForName(item.name(), file, &cancelled);
    if (fullHash || candidate.size <= kReadWholeLimit) {
        auto digest = md5HashOfFile(file, candidate.size, workspace);
        batch.bytes += candidate.size;
        if (digest) {
            found.kind = Found::Kind::keyed;
            found.key.emplace(FileItemHashKind::wholeContent, std::move(*digest));
        }
        return;
    }
    auto digest = md5HashOfFileParts(file, candidate.size, kPartialHashThreshold, kHashPartBlockLength, workspace);
    batch.bytes += 3 * kHashPartBlockLength;
    if (digest) {
        found.kind = Found::Kind::staged;
        found.units = 1;
        found.key.emplace(FileItemHashKind::partialContent, std::move(*digest));
    }
}

// After every candidate has its first key: a large file is read whole when
// another file of its size has the same window key, or when a file of its
// size was already read whole (its kind of file always is); a file alone
// with its window key has no duplicate.
void DuplicatesSearcherImpl::SearchState::chooseConfirmations()
{
    if (!beginWork())
        return;
    std::int64_t alone = 0;
    {
        std::lock_guard guard(lock);
        if (!cancelled) {
            for (auto& [size, buckets] : partial) {
                const auto* wholeKeyed = itemsBySizeAndHash->existingItemForKey(size);
                bool sizeHasWholeDigests = wholeKeyed && !(*wholeKeyed)->isEmpty();
                for (auto& [key, files] : buckets) {
                    if (files.size() >= 2 || sizeHasWholeDigests) {
                        for (StagedFile& file : files)
                            confirmations.push_back(std::move(file));
                    } else {
                        alone += static_cast<std::int64_t>(files.size());
                    }
                }
            }
            partial.clear();
            bySizeDescending(confirmations);
        }
    }
    notifier->addProcessed(alone);
    endWork();
}

void DuplicatesSearcherImpl::SearchState::confirmStagedFiles()
{
    work(confirmations, nextConfirmation, &SearchState::confirmStagedFile);
}

void DuplicatesSearcherImpl::SearchState::confirmStagedFile(const StagedFile& staged, DigestWorkspace& workspace,
                                                            Batch& batch, std::string& relative)
{
    batch.lastSize = staged.size;
    Found& found = batch.found.emplace_back();
    found.staged = &staged;
    if (!FileSeparator::rootAndRelativePath(*staged.item, relative))
        return;
    auto opened = staged.root->openRegularFile(relative);
    // Still the file whose windows were read, of the size it was filed under.
    if (!opened || !(opened.value()->status().identity == staged.identity) ||
        opened.value()->status().size != staged.size)
        return;
    auto digest = md5HashOfFile(*opened.value(), staged.size, workspace);
    batch.bytes += staged.size;
    if (digest) {
        found.kind = Found::Kind::keyed;
        found.key.emplace(FileItemHashKind::wholeContent, std::move(*digest));
    }
}

void DuplicatesSearcherImpl::SearchState::report()
{
    if (!beginWork())
        return;
    // The final count is posted before the result, so the listener hears them in that order.
    notifier->finish();
    queue->async([weakSearcher = searcher] {
        if (auto self = weakSearcher.lock())
            self->reportResult();
    });
    endWork();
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

namespace {

// Deleter of the owners' handle: the search ends on the thread that lets go
// of the last handle, whatever the searcher's own queue still holds.
struct EndOnRelease {
    mutable std::shared_ptr<DuplicatesSearcherImpl> searcher;
    void operator()(DuplicatesSearcherImpl*) const
    {
        searcher->end();
        searcher.reset();
    }
};

}  // namespace

std::shared_ptr<DuplicatesSearcherImpl> DuplicatesSearcherImpl::create(std::int64_t minLogicalFileSize,
                                                                       DuplicatesSearcherEnvironment environment)
{
    // The searcher's own reference: its queue bodies hold it while they run.
    std::shared_ptr<DuplicatesSearcherImpl> searcher(
        new DuplicatesSearcherImpl(minLogicalFileSize, std::move(environment)));
    searcher->m_search->searcher = searcher;
    DuplicatesSearcherImpl* raw = searcher.get();
    return std::shared_ptr<DuplicatesSearcherImpl>(raw, EndOnRelease{std::move(searcher)});
}

DuplicatesSearcherImpl::~DuplicatesSearcherImpl()
{
    end();
}

void DuplicatesSearcherImpl::end()
{
    if (m_ended.exchange(true))
        return;
    {
        std::lock_guard guard(m_search->lock);
        m_search->cancelled = true;
    }
    m_hashCalculationQueue->cancelAllOperations();
    // A body running on the queue now finishes first; later ones see m_ended
    // and do nothing. On the queue itself (a listener let go of the searcher
    // while it was told something) the current body is the caller.
    if (!m_queue->isCurrent())
        m_queue->sync([] {});
    m_search->endAndWaitForWorkers();
    // A started notifier keeps reporting until it is finished.
    if (m_search->notifier)
        m_search->notifier->finish();
    // Joins the queue's threads, so whichever thread frees the searcher
    // afterwards has nothing left to wait for.
    m_hashCalculationQueue.reset();
}

void DuplicatesSearcherImpl::addItems(std::vector<FileSystemItemPtr> items,
                                      std::shared_ptr<const filetree::FileSystemItemAcceptabilityChecker> checker)
{
    m_queue->async([weakSelf = weak_from_this(), items = std::move(items), checker = std::move(checker)] {
        if (auto self = weakSelf.lock(); self && !self->m_ended)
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
        if (!self || self->m_ended)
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
    // One descriptor per root folder, held for the whole search: every file
    // is opened below the root of its own tree.
    std::unordered_map<const filetree::FolderSystemItem*, const platform::ContentFolder*> rootFolders;
    auto rootOf = [&](const filetree::FileSystemItem& item) -> const platform::ContentFolder* {
        const filetree::FolderSystemItem* root = item.topParent();
        if (!root || root == &item)
            return nullptr;
        auto [known, inserted] = rootFolders.try_emplace(root, nullptr);
        if (inserted) {
            auto opened = search.separator->reader().openFolder(std::string(root->relativePath()));
            if (opened) {
                search.roots.push_back(std::move(opened).value());
                known->second = search.roots.back().get();
            }
        }
        return known->second;
    };
    m_itemsBySize.forEach([&](const std::int64_t& size, const std::shared_ptr<ItemsStorage<std::int64_t>::Set>& set) {
        if (set->count() < 2)
            return;
        set->forEach([&](const FileSystemItemPtr& item) {
            Candidate candidate{item, size, rootOf(*item), false};
            candidate.windowed = size > kReadWholeLimit &&
                !FileSeparator::isFullHashExtension(foundation::extensionOfName(item->name()));
            total += candidate.units();
            search.candidates.push_back(std::move(candidate));
        });
    });
    search.severalRoots = rootFolders.size() > 1;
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
        if (!self || self->m_ended || !self->m_wasUsed)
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
    auto listener = m_ended ? nullptr : m_listener.lock();
    if (!listener)
        return;
    listener->searcherDidCollectResult(*this, m_search->itemsBySizeAndHash);
    if (!m_ended)
        listener->searcherDidFinish(*this, true);
}

void DuplicatesSearcherImpl::reportProgress(const model::ItemsProcessStateData& progress)
{
    if (m_ended)
        return;
    if (auto listener = m_listener.lock())
        listener->searcherDidUpdateProgress(*this, progress);
}

}  // namespace tdl::categories
