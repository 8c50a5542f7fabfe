#include "filetree/scan/FolderScanWorker.h"

#include "filetree/exclusion/ExcludeChecker.h"
#include "filetree/tree/BundleExtensions.h"

namespace tdl::filetree {

using platform::DirectoryEntryAttributes;
using platform::DirectoryEntryKind;

namespace {

// File-manager flags; another platform's, always 0 on Linux, kept so that the
// judgement reads the same wherever they exist.
constexpr std::uint16_t kAliasFlag = 0x8000;
constexpr std::uint16_t kInvisibleFlag = 0x4000;
constexpr std::uint16_t kHasBundleFlag = 0x2000;
constexpr std::uint16_t kBundleLikeFlag = 0x0010;

}  // namespace

FolderScanWorker::FolderScanWorker(std::shared_ptr<FolderScanWorkerFilesCollector> filesCollector,
                                   std::unique_ptr<platform::BulkDirectoryReader> reader,
                                   std::shared_ptr<const FileAgeBuckets> timeCodes, std::size_t relativePathStart)
    : m_filesCollector(std::move(filesCollector)), m_reader(std::move(reader)), m_timeCodes(std::move(timeCodes)),
      m_relativePathStart(relativePathStart)
{}

EntryJudgement FolderScanWorker::judgeEntry(std::string_view name, const DirectoryEntryAttributes& attributes)
{
    if (name.empty())
        return EntryJudgement::skip;
    switch (attributes.kind) {
    case DirectoryEntryKind::directory: return attributes.isMountPoint ? EntryJudgement::skip : EntryJudgement::folder;
    case DirectoryEntryKind::regularFile:
        if (attributes.fileManagerFlags & kAliasFlag)
            return EntryJudgement::skip;
        return SizeCalculationSkipManager::shouldTakeIntoAccountFileWithName(name) ? EntryJudgement::file
                                                                                   : EntryJudgement::skip;
    default:
        // Symbolic links, and FIFOs, sockets and devices: a node for one of
        // those would be hashed or previewed later, and reading a FIFO blocks.
        return EntryJudgement::skip;
    }
}

void FolderScanWorker::processTask(const ObjectTaskPtr& task, const SubtaskCreator& subtaskCreator,
                                   const Completion& completion)
{
    m_taskCreator = subtaskCreator ? &subtaskCreator : nullptr;
    // The pool takes no task once cancelled; one handed in directly is not read.
    if (auto* folderTask = dynamic_cast<FolderScanTask*>(task.get()); folderTask && !isCanceled())
        scan(*folderTask);
    m_taskCreator = nullptr;
    if (completion)
        completion();
}

void FolderScanWorker::scan(FolderScanTask& task)
{
    if (!m_reader) {
        task.item()->markThatHasExcludeContent();
        return;
    }
    std::string_view relative;
    if (task.path().size() > m_relativePathStart)
        relative = std::string_view(task.path()).substr(m_relativePathStart);
    m_currentTask = &task;
    platform::FolderReadResult result = m_reader->readFolder(relative, *this);
    m_currentTask = nullptr;
    // A folder that could not be opened, or not wholly read (the listing
    // failed part-way, some entries could not be read), is marked and its
    // ancestors with it: it must not pass for complete. What was read stays.
    if (result.status != platform::FolderReadStatus::read)
        task.item()->markThatHasExcludeContent();
}

bool FolderScanWorker::wantsEntry(std::string_view name, DirectoryEntryKind kind)
{
    // Only what the listing already condemns is skipped here, so no status is
    // read for it; everything else is judged on its attributes.
    switch (kind) {
    case DirectoryEntryKind::symbolicLink:
    case DirectoryEntryKind::other: return false;
    case DirectoryEntryKind::regularFile: return SizeCalculationSkipManager::shouldTakeIntoAccountFileWithName(name);
    default: return true;
    }
}

void FolderScanWorker::onEntry(std::string_view name, const DirectoryEntryAttributes& attributes)
{
    processDirEntry(name, attributes, *m_currentTask);
}

void FolderScanWorker::onEntriesBufferDone()
{
    m_filesCollector->updateForced(false);
}

void FolderScanWorker::processDirEntry(std::string_view name, const DirectoryEntryAttributes& attributes,
                                       FolderScanTask& task)
{
    EntryJudgement judgement = judgeEntry(name, attributes);
    if (judgement == EntryJudgement::skip)
        return;

    std::uint8_t timeCode = m_timeCodes->timeCodeForUnixSeconds(attributes.modificationSeconds);
    bool excluded = task.excludeChecker() && task.excludeChecker()->checkName(name) == 1;
    bool hidden = (attributes.fileManagerFlags & kInvisibleFlag) || name.front() == '.';
    FolderSystemItem* parent = task.item().get();

    if (judgement == EntryJudgement::folder) {
        bool package = (attributes.fileManagerFlags & (kHasBundleFlag | kBundleLikeFlag)) || isPackageFolderName(name);
        FolderSystemItemPtr folder = FolderSystemItem::create(name, parent, false, 0, false, timeCode, hidden, 0);
        parent->addChild(folder);
        if (excluded)
            folder->markThatHasExcludeContent();
        if (package)
            folder->SetitsLeafPackage();
        // An excluded folder is never read.
        if (folder->hasExcludeContent())
            return;
        std::string path;
        path.reserve(task.path().size() + 1 + name.size());
        path = task.path();
        if (path.empty() || path.back() != '/')
            path.push_back('/');
        path.append(name);
        auto subChecker = task.excludeChecker() ? task.excludeChecker()->subCheckerByName(name) : nullptr;
        // Without a pool to hand it to, the folder stays unread.
        if (m_taskCreator)
            (*m_taskCreator)(
                std::make_shared<FolderScanTask>(std::move(path), std::move(folder), std::move(subChecker)));
        return;
    }

    FileSystemItemPtr file =
        FileSystemItem::create(name, parent, false, attributes.allocatedSize, timeCode, hidden, attributes.totalSize);
    parent->addChild(file);
    // An excluded file stays in the tree and in the batches; its mark tells.
    if (excluded)
        file->markThatHasExcludeContent();
    // Kept aside so that the scanner counts a file found under several names once.
    if (attributes.linkCount > 1)
        m_filesCollector->addLinkedFile(attributes.device, attributes.inode, file);
    m_filesCollector->addItem(std::move(file));
}

}  // namespace tdl::filetree
