#include "filetree/scan/FolderScanner.h"

#include "platform/api/ScannedRoots.h"

#include "filetree/scan/ScannerFactory.h"
#include "filetree/tree/VolumeSystemItem.h"

#include <cstdlib>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <thread>

namespace tdl::filetree {

namespace {

// A file with several links in the tree counts once in the folder totals:
// of the nodes with one device and inode, the one with the smallest path
// (bytewise) counts, so that the same tree always gives the same totals; the
// others are marked. Runs before the totals are computed.
void markAdditionalHardLinks(std::vector<FolderScanWorkerFilesCollector::LinkedFile>& linked)
{
    using LinkedFile = FolderScanWorkerFilesCollector::LinkedFile;
    std::sort(linked.begin(), linked.end(), [](const LinkedFile& a, const LinkedFile& b) {
        return a.device != b.device ? a.device < b.device : a.inode < b.inode;
    });
    for (std::size_t first = 0; first < linked.size();) {
        std::size_t end = first + 1;
        while (end < linked.size() && linked[end].device == linked[first].device &&
               linked[end].inode == linked[first].inode)
            ++end;
        if (end - first > 1) {
            std::size_t counted = first;
            std::string countedPath = linked[first].item->path();
            for (std::size_t i = first + 1; i < end; ++i) {
                std::string path = linked[i].item->path();
                if (path < countedPath) {
                    counted = i;
                    countedPath = std::move(path);
                }
            }
            for (std::size_t i = first; i < end; ++i)
                if (i != counted)
                    linked[i].item->markAsAdditionalHardLink();
        }
        first = end;
    }
}

}  // namespace

std::int64_t folderScanWorkerCountForThisMachine()
{
    // 0 when the count is unknown: then the least.
    return std::clamp<std::int64_t>(std::thread::hardware_concurrency(), 4, 16);
}

FolderScanner::FolderScanner(PrivateTag, std::weak_ptr<FolderScannerListener> listener,
                             FolderScannerEnvironment environment)
    : m_listener(std::move(listener)), m_environment(std::move(environment))
{
    if (!m_environment.queueFactory)
        m_environment.queueFactory = defaultWorkQueueFactory();
    if (!m_environment.openRoot)
        std::abort();  // the platform's root opener must be handed in
    if (!m_environment.now)
        m_environment.now = [] { return std::chrono::system_clock::now(); };
}

FolderScanner::~FolderScanner() = default;

std::shared_ptr<FolderScanner> FolderScanner::create(const std::string& path,
                                                     std::shared_ptr<ExcludeTreeCheckerByRootNode> excludeChecker,
                                                     std::weak_ptr<FolderScannerListener> listener,
                                                     FolderScannerEnvironment environment)
{
    auto scanner = std::make_shared<FolderScanner>(PrivateTag{}, std::move(listener), std::move(environment));
    std::weak_ptr<FolderScanner> weak = scanner;
    auto completion = [weak](ObjectWorkersController& controller) {
        if (auto self = weak.lock())
            self->onObjectWorkersControllerFinishTasks(&controller);
    };
    std::shared_ptr<ExcludeTreeChecker> rootChecker;
    if (excludeChecker)
        rootChecker = excludeChecker->subCheckerByURL(path);
    scanner->m_rootTask = generateTaskForFolderPath(path, std::move(rootChecker));
    if (!scanner->m_rootTask) {
        scanner->onObjectWorkersControllerFinishTasks(nullptr);
        return scanner;
    }

    // The root stays open for the whole scan; every folder is opened from it.
    // When it cannot be opened the workers have no reader and mark the root.
    std::shared_ptr<platform::BulkDirectoryRoot> root;
    if (auto opened = scanner->m_environment.openRoot(path))
        root = std::move(opened).value();
    if (root) {
        static_cast<VolumeSystemItem&>(*scanner->m_rootTask->item()).setScannedIdentity(root->identity());
        // What later reads below this root are checked against.
        if (const auto identity = root->identity())
            platform::ScannedRoots::record(path, *identity);
    }
    std::size_t relativePathStart = path.back() == '/' ? path.size() : path.size() + 1;
    auto timeCodes = std::make_shared<const FileAgeBuckets>(scanner->m_environment.now());
    auto factory = std::make_shared<ScannerFactory>(weak, std::move(root), std::move(timeCodes), relativePathStart);
    scanner->m_workersController = ObjectWorkersController::create(
        kPoolName, std::move(factory), scanner->m_environment.countOfWorkers, {scanner->m_rootTask},
        std::move(completion), scanner->m_environment.queueFactory);
    scanner->m_workersController->setTasksPerTurn(scanner->m_environment.foldersPerTurn);
    scanner->m_workersController->start();
    return scanner;
}

std::shared_ptr<FolderScanTask> FolderScanner::generateTaskForFolderPath(const std::string& path,
                                                                         std::shared_ptr<ExcludeTreeChecker> checker)
{
    if (path.empty())
        return nullptr;
    VolumeSystemItemPtr root = VolumeSystemItem::createRootItemForFolderPath(path);
    return std::make_shared<FolderScanTask>(path, std::move(root), std::move(checker));
}

void FolderScanner::cancel()
{
    if (m_workersController)
        m_workersController->cancel();
}

void FolderScanner::onFilesCollectorCreated(const std::shared_ptr<FolderScanWorkerFilesCollector>& collector)
{
    if (!collector || !m_workersController)
        return;
    // The pool makes the cores on its queue: registered at once there, so no
    // completion can come before it (and find a collector missing, its files
    // never delivered).
    if (m_workersController->workQueue()->isCurrent()) {
        m_filesCollectors.push_back(collector);
        return;
    }
    m_workersController->workQueue()->async([weak = weak_from_this(), collector] {
        if (auto self = weak.lock())
            self->m_filesCollectors.push_back(collector);
    });
}

void FolderScanner::onFilesCollectorCollectFiles(FolderScanWorkerFilesCollector&, std::vector<FileSystemItemPtr> files)
{
    if (auto listener = m_listener.lock())
        listener->onScannerFoundFiles(*this, std::move(files));
}

void FolderScanner::onObjectWorkersControllerFinishTasks(ObjectWorkersController* controller)
{
    if (controller != m_workersController.get() || m_isCompleted)
        return;
    m_isCompleted = true;
    // No core is busy now: the collectors may be touched from here.
    std::vector<FolderScanWorkerFilesCollector::LinkedFile> linked;
    for (const auto& collector : m_filesCollectors) {
        collector->updateForced(true);
        auto taken = collector->takeLinkedFiles();
        linked.insert(linked.end(), std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end()));
    }
    markAdditionalHardLinks(linked);
    linked.clear();
    if (!m_rootTask) {
        deliver(nullptr);
        return;
    }
    totalSizesThenDeliver(static_item_cast<VolumeSystemItem>(m_rootTask->item()));
}

void FolderScanner::totalSizesThenDeliver(VolumeSystemItemPtr root)
{
    // The shallowest level with a few folders for every worker: each worker
    // totals whole subtrees from there, taking the next folder as it is free,
    // and this queue then adds up the few levels above.
    const std::vector<std::shared_ptr<ObjectWorker>> noWorkers;
    const auto& workers = m_workersController ? m_workersController->workers() : noWorkers;
    constexpr int kMaxSharedLevel = 6;
    std::vector<FolderSystemItem*> level{root.get()};
    int depth = 0;
    while (workers.size() > 1 && level.size() < 4 * workers.size() && depth < kMaxSharedLevel) {
        std::vector<FolderSystemItem*> below;
        for (FolderSystemItem* folder : level)
            for (const FileSystemItemPtr& child : folder->childrenArray())
                if (FolderSystemItem* sub = child->asFolder())
                    below.push_back(sub);
        if (below.empty())
            break;
        level.swap(below);
        ++depth;
    }
    if (depth == 0) {
        root->calctotalsize();
        deliver(std::move(root));
        return;
    }
    // Whoever totals the last folder (the workers, and this queue itself, which
    // starts at once) has the levels above added up: a worker whose turn comes
    // late on a busy machine finds nothing left and holds nothing up.
    struct SharedTotals {
        std::vector<FolderSystemItem*> folders;
        int depth = 0;
        VolumeSystemItemPtr root;
        std::atomic<std::size_t> next{0};
        std::atomic<std::size_t> finished{0};
        // True for the caller that finished the last folder.
        bool totalSome()
        {
            bool last = false;
            for (std::size_t i = next++; i < folders.size(); i = next++) {
                folders[i]->calctotalsize();
                last = finished.fetch_add(1) + 1 == folders.size();
            }
            return last;
        }
    };
    auto shared = std::make_shared<SharedTotals>();
    shared->folders = std::move(level);
    shared->depth = depth;
    shared->root = std::move(root);
    auto addUpTheTop = [self = shared_from_this(), shared] {
        shared->root->calcTotalSizeAboveLevel(shared->depth);
        self->deliver(std::move(shared->root));
    };
    for (const auto& worker : workers) {
        worker->workQueue()->async([self = shared_from_this(), shared, addUpTheTop] {
            if (shared->totalSome())
                self->m_workersController->workQueue()->async(addUpTheTop);
        });
    }
    if (shared->totalSome())
        addUpTheTop();
}

void FolderScanner::deliver(VolumeSystemItemPtr root)
{
    m_environment.mainQueue->async([self = shared_from_this(), root = std::move(root)] {
        if (auto listener = self->m_listener.lock())
            listener->onScannerCompletedScanItem(*self, root);
    });
}

}  // namespace tdl::filetree
