/*
 * Runs whole folder scans over real temporary trees and checks the tree, the file batches and the
 * completion that reach the listener. Most tests go through ManualScan, whose queues run when the
 * test says so, which fixes the order in which controller, workers and main queue take their
 * turns. The thread tests use real queues and wait on the listener's condition variable instead.
 * Two tests look at a worker's judgement and its handling of one folder without a scanner, and the
 * last three run scans through FileScannerImpl.
 */
#include "filetree/scan/FolderScanner.h"
#include "filetree/exclusion/ExcludeChecker.h"
#include "filetree/scan/FileScannerImpl.h"
#include "filetree/scan/FolderScanWorker.h"
#include "foundation/ManualExecutor.h"
#include "foundation/SerialQueue.h"
#include "platform/linux/LinuxBulkDirectoryRoot.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace tdl::filetree;
using tdl::foundation::ManualExecutor;
using tdl::platform::DirectoryEntryAttributes;
using tdl::platform::DirectoryEntryKind;
using tdl::testsupport::TempDir;

namespace {

// One delivery to the listener. The queue name tells a batch a worker sent while reading from one
// the controller flushed at the end.
struct Batch {
    std::string queue;
    std::vector<FileSystemItemPtr> files;
};

// Records batches (with the queue they came on) and the completion.
class RecordingListener final : public FolderScannerListener {
public:
    // The callback is asked at each delivery, while the listener's mutex is held, so it must not
    // lock that mutex itself.
    explicit RecordingListener(std::function<std::string()> currentQueue) : m_currentQueue(std::move(currentQueue)) {}
    void onScannerFoundFiles(FolderScanner&, std::vector<FileSystemItemPtr> files) override
    {
        std::lock_guard lock(mutex);
        batches.push_back({m_currentQueue(), std::move(files)});
    }
    void onScannerCompletedScanItem(FolderScanner&, VolumeSystemItemPtr r) override
    {
        std::lock_guard lock(mutex);
        // Counted rather than kept as a flag, so that a second completion shows up in the tests
        // that expect exactly one.
        ++completions;
        root = std::move(r);
        changed.notify_all();
    }
    // Takes no lock. While worker threads may still deliver, the caller must hold the mutex;
    // locking here would deadlock with callers that already do, since std::mutex is not recursive.
    std::size_t batchedFileCount()
    {
        std::size_t n = 0;
        for (const auto& batch : batches)
            n += batch.files.size();
        return n;
    }

    // Guards the batches, the completion count and the root. Tests that drive the queues by hand
    // run on one thread and read them without it.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Batch> batches;
    int completions = 0;
    VolumeSystemItemPtr root;

private:
    std::function<std::string()> m_currentQueue;
};

// Every queue of a scan is a ManualExecutor the test drives.
struct ManualScan {
    // Filled by the queue factory as the scanner asks for queues, under the names the scanner
    // chooses. Asking twice for one name replaces the earlier entry here.
    std::map<std::string, std::shared_ptr<ManualExecutor>> queues;
    std::shared_ptr<ManualExecutor> main = std::make_shared<ManualExecutor>();
    // The callback holds a pointer to this object to look up its queues, so a ManualScan must stay
    // where it is while its listener is in use; a copy would keep asking the first one.
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>([this] {
        for (auto& [name, queue] : queues)
            if (queue->isCurrent())
                return name;
        return std::string(main->isCurrent() ? "main" : "?");
    });
    std::shared_ptr<FolderScanner> scanner;

    // Gives a fresh set of settings that a test may change before it creates the scanner itself.
    // The factory writes into this object's queue map, so the object has to outlive the use of the
    // settings.
    FolderScannerEnvironment environment()
    {
        FolderScannerEnvironment env;
        env.mainQueue = main;
        env.openRoot = tdl::platform::LinuxBulkDirectoryRoot::opener();
        env.countOfWorkers = 4;  // the counts these tests expect, whatever the machine
        env.foldersPerTurn = 1;  // each runNext() of a worker's queue reads one folder
        env.queueFactory = [this](const std::string& name) {
            auto queue = std::make_shared<ManualExecutor>();
            queues[name] = queue;
            return queue;
        };
        return env;
    }
    void start(const std::string& path, std::shared_ptr<ExcludeTreeCheckerByRootNode> checker = nullptr)
    {
        scanner = FolderScanner::create(path, std::move(checker), listener, environment());
    }
    // Scans `path` to the end; the root when exactly one completion came.
    VolumeSystemItemPtr run(const std::string& path)
    {
        start(path);
        drain();
        return listener->completions == 1 ? listener->root : nullptr;
    }
    // Throws std::out_of_range for a name that has not been requested, so it is for use after
    // start().
    ManualExecutor& queue(const std::string& name) { return *queues.at(name); }
    // Runs the queues in turn until one whole pass finds nothing to do. One pass is not enough,
    // because a worker's turn can post work to the controller, which comes earlier in the map, or
    // to the main queue.
    void drain()
    {
        for (bool ran = true; ran;) {
            ran = false;
            // The results are joined with |=, which does not short-circuit: each queue gets its
            // turn even when an earlier one has already run something.
            for (auto& [name, queue] : queues)
                ran |= queue->runUntilIdle() > 0;
            ran |= main->runUntilIdle() > 0;
        }
    }
};

// Gives an empty set for a null node and for a file as well as for an empty folder, so a test that
// expects emptiness should first make sure the node exists. Two children of the same name merge
// into one here; countTree() is what detects those.
std::set<std::string> childNames(const FileSystemItem* folder)
{
    std::set<std::string> names;
    if (folder && folder->asFolder())
        for (const auto& child : folder->asFolder()->childrenArray())
            names.insert(std::string(child->name()));
    return names;
}

// Passes null through, so lookups can be nested: a missing folder halfway down gives null at the
// end instead of a crash.
const FileSystemItem* child(const FileSystemItem* folder, std::string_view name)
{
    return folder && folder->asFolder() ? folder->asFolder()->childWithName(name) : nullptr;
}

std::string nameWithBadByte()
{
    // The byte 0xff occurs in no valid UTF-8 text, so this name survives only if names are carried
    // as raw bytes. The blank ends the hex escape; a letter from a to f in its place would be read
    // as part of it.
    return std::string("bad\xff name");
}

}  // namespace

TEST(FolderScannerTest, BuildsTheTreeAndSkipsLinksSpecialFilesAndIgnoredNames)
{
    TempDir dir("scanner");
    dir.file("a.txt", 3000);
    dir.file("docs/b.bin", 5000);
    dir.file("docs/deep/c", 10);
    dir.file(".hidden", 1);
    dir.file("with blank\nand newline", 7);
    dir.file(nameWithBadByte(), 2);
    // Both names must appear as rows of the tree, while the 3000 bytes enter the totals once.
    dir.hardLink("a.txt", "a-link.txt");
    dir.sparseFile("sparse", 1 << 20);
    dir.symlink("a.txt", "link-to-file");
    dir.symlink("docs", "link-to-folder");
    dir.symlink("/etc", "link-out");
    dir.fifo("pipe");
    for (const char* ignored : {".DS_Store", "._a.txt", "Thumbs.db", ".localized", ".Thumbnails"})
        dir.file(std::string("ign/") + ignored, 1);
    // Begins with an ignored name but is longer, so it must stay: the ignored names above are not
    // matched as prefixes.
    dir.file("ign/.Thumbnails-is-a-file-here-not", 1);
    // The same name that is skipped for a file is kept for a folder, and the folder is read.
    dir.file("thumbs/.Thumbnails/t.png", 4);
    dir.file("Tool.app/Contents/x", 1);
    dir.folder("Tool.APP");

    ManualScan scan;
    VolumeSystemItemPtr root = scan.run(dir.path());
    ASSERT_TRUE(root);
    EXPECT_EQ(root->relativePath(), dir.path());
    EXPECT_EQ(childNames(root.get()),
              (std::set<std::string>{"a.txt", "a-link.txt", "docs", ".hidden", "with blank\nand newline",
                                     nameWithBadByte(), "sparse", "ign", "thumbs", "Tool.app", "Tool.APP"}));
    EXPECT_EQ(childNames(child(root.get(), "ign")), (std::set<std::string>{".Thumbnails-is-a-file-here-not"}));
    EXPECT_EQ(childNames(child(child(root.get(), "thumbs"), ".Thumbnails")), (std::set<std::string>{"t.png"}));
    EXPECT_EQ(childNames(child(child(root.get(), "docs"), "deep")), (std::set<std::string>{"c"}));

    EXPECT_TRUE(child(root.get(), ".hidden")->isHiddenFlag());
    EXPECT_FALSE(child(root.get(), "a.txt")->isHiddenFlag());
    EXPECT_TRUE(child(root.get(), "Tool.app")->isPackage());
    EXPECT_EQ(childNames(child(child(root.get(), "Tool.app"), "Contents")), (std::set<std::string>{"x"}));
    EXPECT_FALSE(child(root.get(), "Tool.APP")->isPackage()) << "the suffix test is case-sensitive";

    const FileSystemItem* sparse = child(root.get(), "sparse");
    EXPECT_EQ(sparse->logicalSize(), 1 << 20);
    // The hole takes up no disk blocks, so the allocated size has to come out below the logical
    // one.
    EXPECT_LT(sparse->gettotalsize(), 1 << 20);
    // a.txt and a-link.txt are one file: counted once.
    std::int64_t logical = 3000 + 5000 + 10 + 1 + 7 + 2 + (1 << 20) + 1 + 4 + 1;
    EXPECT_EQ(root->logicalSize(), logical);
    EXPECT_FALSE(root->hasExcludeContent());

    // Every file reached the listener exactly once.
    std::multiset<const FileSystemItem*> batched;
    for (const auto& batch : scan.listener->batches)
        for (const auto& file : batch.files)
            batched.insert(file.get());
    // Eleven counts a-link.txt too, which adds nothing to the sizes above. The multiset keeps
    // repeats, so a file sent twice would raise its size; the set built from it then shows that
    // there are eleven different nodes.
    EXPECT_EQ(batched.size(), 11u);
    EXPECT_EQ(std::set<const FileSystemItem*>(batched.begin(), batched.end()).size(), 11u);
    EXPECT_TRUE(batched.count(sparse));
}

TEST(FolderScannerTest, EverySubfolderWaitsOnTheReadersDequeTheOwnerTakesOneAThiefTheOther)
{
    TempDir dir("scanner");
    for (const char* sub : {"wide/s1/f", "wide/s2/f", "wide/s3/f", "narrow/s1/f", "narrow/s2/f"})
        dir.file(sub, 1);
    ManualScan scan;
    scan.start(dir.path());
    // The controller has to run first, as its start-up work is what gives the first worker the
    // root to read.
    scan.queue("FolderScanner").runUntilIdle();
    scan.queue("FolderScanner::w0").runNext();  // the root alone
    // No completion has come yet, so the root is fetched from the scanner's own task to look at
    // the tree while it grows.
    VolumeSystemItemPtr root = static_item_cast<VolumeSystemItem>(scan.scanner->rootTask()->item());
    // Both folders have children on disk, so a child count above zero means that the folder has
    // been read.
    auto readCount = [&] {
        int read = 0;
        for (const char* name : {"wide", "narrow"})
            read += child(root.get(), name)->asFolder()->numberOfChildren() > 0;
        return read;
    };
    EXPECT_EQ(readCount(), 0) << "both subfolders are tasks, not yet read";
    ASSERT_EQ(scan.queue("FolderScanner::w1").pendingCount(), 1u) << "a sleeper woken for them";
    // The second worker has nothing of its own and takes one of the two folders from w0. Which one
    // is left open; the test counts how many have been read.
    scan.queue("FolderScanner::w1").runNext();
    EXPECT_EQ(readCount(), 1);
    scan.queue("FolderScanner::w0").runNext();
    EXPECT_EQ(readCount(), 2) << "the owner read the other one meanwhile";
    scan.drain();
    EXPECT_EQ(childNames(child(root.get(), "wide")), (std::set<std::string>{"s1", "s2", "s3"}));
    EXPECT_EQ(childNames(child(root.get(), "narrow")), (std::set<std::string>{"s1", "s2"}));
    EXPECT_EQ(root->logicalSize(), 5);
    EXPECT_EQ(scan.listener->completions, 1);
}

TEST(FolderScannerTest, BatchesHoldAtLeast300FilesAndTheRestIsFlushedAtCompletion)
{
    TempDir dir("scanner");
    // Long names: about 330 entries fill one read buffer, so the big folder is read in several reads.
    std::string longName(60, 'n');
    for (int i = 0; i < 1000; ++i)
        dir.file("big/" + longName + std::to_string(i));
    for (int i = 0; i < 10; ++i)
        dir.file("small/" + std::to_string(i));
    ManualScan scan;
    scan.start(dir.path());
    scan.drain();
    ASSERT_EQ(scan.listener->completions, 1);
    std::size_t fromController = 0;
    for (const auto& batch : scan.listener->batches) {
        // Batches that arrive on the controller's queue are the forced flushes at the end and may
        // be of any size, even empty. Those from a worker's queue have to reach the threshold of
        // 300.
        if (batch.queue == "FolderScanner")
            ++fromController;
        else
            EXPECT_GE(batch.files.size(), 300u) << "an unforced batch on " << batch.queue;
    }
    EXPECT_EQ(fromController, 4u) << "one final batch per worker, empty ones too";
    EXPECT_EQ(scan.listener->batchedFileCount(), 1010u);
    // Four final batches plus at least one that a worker sent on its own while it read the 1000
    // files.
    EXPECT_GE(scan.listener->batches.size(), 5u);
}

TEST(FolderScannerTest, CancelDeliversThePartialTree)
{
    TempDir dir("scanner");
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 3; ++j)
            dir.file("d" + std::to_string(i) + "/s" + std::to_string(j) + "/f", 1);
    ManualScan scan;
    scan.start(dir.path());
    scan.queue("FolderScanner").runUntilIdle();
    scan.queue("FolderScanner::w0").runNext();  // the root: six folders wait on w0's deque
    scan.queue("FolderScanner::w1").runNext();  // steals one of them and reads it
    scan.queue("FolderScanner::w1").runNext();  // and one folder below it
    scan.queue("FolderScanner::w0").runNext();  // another of the six
    // By now w1 has read one of the six folders and one folder below that, which holds a single
    // file, and w0 has read another of the six. The counts below follow from this: two folders
    // read, one file batched, one byte in total.
    scan.scanner->cancel();
    scan.queue("FolderScanner").runUntilIdle();
    EXPECT_EQ(scan.listener->completions, 0) << "workers still have a turn to end";
    // The completion waits until the workers have had the turns still queued for them; in those
    // they notice the cancel and stop.
    scan.drain();
    ASSERT_EQ(scan.listener->completions, 1);
    VolumeSystemItemPtr root = scan.listener->root;
    ASSERT_TRUE(root);
    EXPECT_EQ(root->numberOfChildren(), 6u);
    int read = 0;
    // Counts the folders of the top level that have children; a folder that was dropped unread
    // stays in the tree without any.
    for (const auto& folder : root->childrenArray())
        read += folder->asFolder()->numberOfChildren() > 0;
    EXPECT_EQ(read, 2) << "a worker that sees the cancel takes no further folder";
    EXPECT_EQ(scan.listener->batchedFileCount(), 1u);
    EXPECT_EQ(root->logicalSize(), 1);
    EXPECT_EQ(scan.scanner->workersController()->waitingTaskCount(), 0) << "the folders waiting are dropped";
}

namespace {

// A worker queue that runs what it is given at once, on the caller's thread:
// workers on threads of their own can be that quick, done with a small tree
// before the start-up work that queued them has returned.
class AtOnceExecutor final : public tdl::foundation::SerialExecutor {
public:
    // The task is finished when this call returns, even if it was posted from within another task
    // of the same queue. The delay of asyncAfter is ignored in the same way.
    void async(tdl::foundation::Task task) override { sync(std::move(task)); }
    void asyncAfter(tdl::foundation::Duration, tdl::foundation::Task task) override { sync(std::move(task)); }
    void sync(tdl::foundation::Task task) override
    {
        // A depth rather than a flag: a task may post another one to this queue, and when the
        // inner one ends the outer one is still running, so isCurrent() must stay true.
        ++m_depth;
        task();
        --m_depth;
    }
    bool isCurrent() const override { return m_depth > 0; }

private:
    int m_depth = 0;
};

}  // namespace

TEST(FolderScannerTest, WorkersDoneBeforeTheStartUpEndsStillDeliverEveryFile)
{
    TempDir dir("scanner");
    dir.file("a", 1);
    dir.file("sub/b", 2);
    ManualScan scan;
    FolderScannerEnvironment environment = scan.environment();
    // The controller stays hand-driven while the workers run inside the call that queues their
    // work. The workers therefore finish in the middle of the controller's start-up task.
    auto controllerQueue = std::make_shared<ManualExecutor>();
    environment.queueFactory = [&](const std::string& name) -> std::shared_ptr<tdl::foundation::SerialExecutor> {
        if (name == "FolderScanner")
            return controllerQueue;
        return std::make_shared<AtOnceExecutor>();
    };
    scan.scanner = FolderScanner::create(dir.path(), nullptr, scan.listener, environment);
    for (bool ran = true; ran;)
        ran = (controllerQueue->runUntilIdle() + scan.main->runUntilIdle()) > 0;
    ASSERT_EQ(scan.listener->completions, 1);
    EXPECT_EQ(scan.listener->root->logicalSize(), 3);
    EXPECT_EQ(scan.listener->batchedFileCount(), 2u) << "the tree holds files no batch carried";
}

// The workers total the subtrees below a shared level and the controller the
// levels above it: every folder must end with the totals one walk of the whole
// tree gives, files at the top levels, hard links across subtrees and empty
// folders included.
TEST(FolderScannerTest, TotalsSharedOutAmongTheWorkersEqualOneWalkOfTheTree)
{
    TempDir dir("scanner");
    dir.file("top", 7);
    // Five folders with a file of 100 to 104 bytes make 510. Each has four subfolders whose "g"
    // files add up to 1000 + 1001 + 1002 + 1003 = 4006, and the twenty "h" files have three bytes
    // each.
    for (int i = 0; i < 5; ++i) {
        const std::string a = "a" + std::to_string(i);
        dir.file(a + "/f", 100 + i);
        dir.folder(a + "/empty");
        for (int j = 0; j < 4; ++j) {
            const std::string b = a + "/b" + std::to_string(j);
            dir.file(b + "/g", 1000 + j);
            dir.file(b + "/c/h", 3);
        }
    }
    dir.sparseFile("a0/b0/c/sparse", 1 << 20);
    // The two names lie in different top-level subtrees, so no single subtree can tell on its own
    // that the file has been counted already.
    dir.hardLink("a1/b1/g", "a4/b3/c/g-link");
    dir.hardLink("top", "a2/top-link");

    ManualScan scan;
    VolumeSystemItemPtr root = scan.run(dir.path());
    ASSERT_TRUE(root);
    // Takes allocated and logical size of each folder by path. The deep list of subfolders leaves
    // out the root, which is why it is entered by hand, under the empty key.
    auto totalsOfEveryFolder = [&] {
        std::map<std::string, std::pair<std::int64_t, std::int64_t>> totals;
        totals[""] = {root->gettotalsize(), root->logicalSize()};
        for (const auto& folder : root->subFoldersDeepArray())
            totals[folder->path()] = {folder->gettotalsize(), folder->logicalSize()};
        return totals;
    };
    // The snapshot must be taken before calctotalsize(), which computes the totals again in the
    // same nodes; afterwards the scanner's own figures would be gone.
    const auto shared = totalsOfEveryFolder();
    root->calctotalsize();
    EXPECT_EQ(shared, totalsOfEveryFolder());
    // top, a*/f, a*/b*/g, a*/b*/c/h, the sparse file; the links count once.
    EXPECT_EQ(root->logicalSize(), 7 + 510 + 5 * 4006 + 20 * 3 + (1 << 20));
}

TEST(FolderScannerTest, EachScanMeasuresAgesFromItsOwnStart)
{
    TempDir dir("scanner");
    dir.file("old.txt", 1);
    const std::int64_t modified = 1'700'000'000;  // 2023-11-14 22:13 UTC
    dir.setTimes("old.txt", modified, modified);
    struct Case {
        std::int64_t scanStart;  // Unix seconds
        int timeCode;
    };
    // One scan after another in one process: a "now" kept from the first scan
    // would give every later one the first one's code.
    const Case cases[] = {
        {modified + 3600, 0},
        {modified + 10 * 86400, 1},
        {modified + 400 * 86400, 6},
        {modified + 20 * 86400, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scanStart - modified);
        ManualScan scan;
        FolderScannerEnvironment environment = scan.environment();
        // Replaces the clock of the scan. With a start 10 days after the modification time the
        // file gets code 1, with 20 days code 2 and with 400 days code 6.
        environment.now = [&] { return std::chrono::system_clock::time_point(std::chrono::seconds(c.scanStart)); };
        scan.scanner = FolderScanner::create(dir.path(), nullptr, scan.listener, environment);
        scan.drain();
        ASSERT_EQ(scan.listener->completions, 1);
        const FileSystemItem* file = child(scan.listener->root.get(), "old.txt");
        ASSERT_TRUE(file);
        EXPECT_EQ(file->getTimeCode(), c.timeCode);
    }
}

TEST(FolderScannerTest, UnreadableFoldersAreMarkedAndAFolderSwappedForALinkIsNotFollowed)
{
    TempDir dir("scanner");
    TempDir outside("outside");
    outside.file("secret", 100);
    for (const char* path : {"a/s1/f", "a/s2/f", "a/s3/f", "b/f"})
        dir.file(path, 1);
    ManualScan scan;
    scan.start(dir.path());
    scan.queue("FolderScanner").runUntilIdle();
    // The root's listing has recorded "a" as a folder at this point, but its contents are unread.
    // That gap between listing and opening is where the swap has to happen.
    scan.queue("FolderScanner::w0").runNext();  // the root only: "a" waits as a task of its own
    // Swapped for a link to a folder outside the scan before it is read.
    std::filesystem::remove_all(dir.pathOf("a"));
    dir.symlink(outside.path(), "a");
    scan.drain();
    ASSERT_EQ(scan.listener->completions, 1);
    VolumeSystemItemPtr root = scan.listener->root;
    const FileSystemItem* a = child(root.get(), "a");
    ASSERT_TRUE(a);
    EXPECT_TRUE(childNames(a).empty()) << "the link must not be followed";
    EXPECT_TRUE(a->hasExcludeContent());
    EXPECT_TRUE(root->hasExcludeContent()) << "the mark climbs to the root";
    // The mark climbs from "a" to its ancestors and does not spread to siblings. "b" was read in
    // full, and its one byte is the whole total.
    EXPECT_FALSE(child(root.get(), "b")->hasExcludeContent());
    EXPECT_EQ(root->logicalSize(), 1);
}

// A folder that cannot be opened, and one whose names can be listed but
// whose entries cannot be read (read permission without execute): neither
// may pass for complete and empty.
TEST(FolderScannerTest, UnreadableFoldersAreMarked)
{
    // Root passes permission checks, so both folders would be read and the expectations would
    // fail.
    if (TempDir::runningAsRoot())
        GTEST_SKIP() << "root reads every folder";
    struct Case {
        // Mode 0 refuses the opening itself. Mode 0444 lets the names be listed but denies the
        // search permission needed to read the attributes of "f".
        const char* folder;
        mode_t mode;
    } const cases[] = {{"locked", 0}, {"listable", 0444}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        TempDir dir("scanner");
        dir.file(std::string(c.folder) + "/f", 1);
        dir.chmod(c.folder, c.mode);
        ManualScan scan;
        scan.start(dir.path());
        scan.drain();
        // Put back before the first assertion that can leave the test, so that the temporary
        // folder can be deleted in either case.
        dir.chmod(c.folder, 0755);
        const FileSystemItem* folder = child(scan.listener->root.get(), c.folder);
        ASSERT_NE(folder, nullptr);
        EXPECT_TRUE(folder->hasExcludeContent());
        EXPECT_EQ(folder->numberOfChildren(), 0u);
    }
}

TEST(FolderScannerTest, UnreadableRootAndNoPath)
{
    TempDir dir("scanner");
    dir.file("plain", 1);
    // A missing path and a path to a plain file end alike: one completion, with a root that is
    // marked and has no children, so the caller can tell it from an empty folder.
    for (const std::string& path : {dir.pathOf("missing"), dir.pathOf("plain")}) {
        ManualScan scan;
        scan.start(path);
        scan.drain();
        ASSERT_EQ(scan.listener->completions, 1) << path;
        ASSERT_TRUE(scan.listener->root);
        EXPECT_TRUE(scan.listener->root->hasExcludeContent());
        EXPECT_EQ(scan.listener->root->numberOfChildren(), 0u);
    }
    ManualScan none;
    // Without a path there is no root to mark, so the completion carries null. It is still posted,
    // which means that the caller is not called back from inside create().
    none.start("");
    EXPECT_EQ(none.listener->completions, 0) << "delivered on the main queue, not at once";
    none.drain();
    EXPECT_EQ(none.listener->completions, 1);
    EXPECT_FALSE(none.listener->root);
}

TEST(FolderScannerTest, ExcludedFilesStayMarkedAndExcludedFoldersAreNotRead)
{
    TempDir dir("scanner");
    dir.file("keep/Info.plist", 5);
    dir.file("keep/fine.txt", 5);
    dir.file("Foo.framework/inner", 5);
    dir.file("skipme/inner", 5);
    auto settings = ExcludeChecker::create(false, ExcludeCheckerEnvironment{});
    // Just "skipme" is excluded by its path here. "Foo.framework" and "Info.plist" are not named
    // in these settings; they are caught by rules the checker has of its own.
    settings->addToExcludeFolder(dir.pathOf("skipme"));
    settings->addIncludedFolderPaths({dir.path()});
    ManualScan scan;
    scan.start(dir.path(), settings->buildTreeChecker());
    scan.drain();
    VolumeSystemItemPtr root = scan.listener->root;
    const FileSystemItem* keep = child(root.get(), "keep");
    EXPECT_TRUE(child(keep, "Info.plist")->hasExcludeContent());
    EXPECT_FALSE(child(keep, "fine.txt")->hasExcludeContent());
    EXPECT_TRUE(keep->hasExcludeContent());
    EXPECT_TRUE(root->hasExcludeContent());
    for (const char* folder : {"Foo.framework", "skipme"}) {
        EXPECT_TRUE(child(root.get(), folder)->hasExcludeContent()) << folder;
        EXPECT_TRUE(childNames(child(root.get(), folder)).empty()) << folder;
    }
    // Counts the two files in "keep". The "inner" files below the two excluded folders produce
    // neither a node nor a batch entry.
    EXPECT_EQ(scan.listener->batchedFileCount(), 2u) << "the excluded file is batched too";
}

// The judgement of one entry, with attributes as the reader gives them.
TEST(FolderScanWorkerTest, JudgesEntriesByKindMountAndName)
{
    auto attrs = [](DirectoryEntryKind kind, bool mount = false, std::uint16_t fileManagerFlags = 0) {
        DirectoryEntryAttributes a;
        a.kind = kind;
        a.isMountPoint = mount;
        a.fileManagerFlags = fileManagerFlags;
        return a;
    };
    // The kind decides first: links, special files and unknown kinds are skipped under any of
    // these names. The flag value 0x8000 drops a regular file but leaves a folder a folder, a
    // mount point is skipped although it is a folder, and an empty name is skipped too.
    struct Case {
        const char* name;
        DirectoryEntryAttributes attributes;
        EntryJudgement expected;
    } cases[] = {
        {"f", attrs(DirectoryEntryKind::regularFile), EntryJudgement::file},
        {"d", attrs(DirectoryEntryKind::directory), EntryJudgement::folder},
        {"mnt", attrs(DirectoryEntryKind::directory, true), EntryJudgement::skip},
        {"l", attrs(DirectoryEntryKind::symbolicLink), EntryJudgement::skip},
        {"fifo", attrs(DirectoryEntryKind::other), EntryJudgement::skip},
        {"u", attrs(DirectoryEntryKind::unknown), EntryJudgement::skip},
        {"alias", attrs(DirectoryEntryKind::regularFile, false, 0x8000), EntryJudgement::skip},
        {"aliasdir", attrs(DirectoryEntryKind::directory, false, 0x8000), EntryJudgement::folder},
        {".DS_Store", attrs(DirectoryEntryKind::regularFile), EntryJudgement::skip},
        {"._x", attrs(DirectoryEntryKind::regularFile), EntryJudgement::skip},
        {".Thumbnails", attrs(DirectoryEntryKind::directory), EntryJudgement::folder},
        {"", attrs(DirectoryEntryKind::regularFile), EntryJudgement::skip},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FolderScanWorker::judgeEntry(c.name, c.attributes), c.expected) << c.name;
}

namespace {

// A reader that serves made-up folders, for what a real tree cannot show here.
class FakeReader final : public tdl::platform::BulkDirectoryReader {
public:
    // Keyed by the path relative to the scan root, with the empty string for the root itself. The
    // entries are served in the order of the vector, which lets a test expect an exact order of
    // tasks.
    std::map<std::string, std::vector<std::pair<std::string, DirectoryEntryAttributes>>> folders;
    // Follows the calls a visitor expects: wantsEntry() first, onEntry() for the entries it
    // accepts, and onEntriesBufferDone() once after the last one. A folder that is not in the map
    // is reported as one that cannot be opened.
    tdl::platform::FolderReadResult readFolder(std::string_view relativePath,
                                               tdl::platform::DirectoryEntryVisitor& visitor) override
    {
        auto found = folders.find(std::string(relativePath));
        if (found == folders.end())
            return {tdl::platform::FolderReadStatus::cannotOpen, 2};
        for (const auto& [name, attributes] : found->second)
            if (visitor.wantsEntry(name, attributes.kind))
                visitor.onEntry(name, attributes);
        visitor.onEntriesBufferDone();
        return {};
    }
};

DirectoryEntryAttributes folder()
{
    DirectoryEntryAttributes a;
    a.kind = DirectoryEntryKind::directory;
    a.modificationSeconds = 1'600'000'000;
    return a;
}

}  // namespace

TEST(FolderScanWorkerTest, ReadsOneFolderAndHandsOnEverySubfolderButAMountPoint)
{
    auto reader = std::make_unique<FakeReader>();
    DirectoryEntryAttributes mounted = folder();
    mounted.isMountPoint = true;
    // Its modification time is left unset, in contrast to the folders; the test expects time code
    // 0 for it, not that of a very old file.
    DirectoryEntryAttributes oldFile;
    oldFile.kind = DirectoryEntryKind::regularFile;
    oldFile.totalSize = 10;
    oldFile.allocatedSize = 4096;
    reader->folders[""] = {{"a", folder()}, {"b", folder()}, {"mnt", mounted}, {"zero-time", oldFile}};
    reader->folders["a"] = {};
    // Drops what the collector reports. The worker needs a collector to run, but this test looks
    // at the tree and the tasks.
    struct NoDelegate final : FolderScanWorkerFilesCollectorDelegate {
        void onFilesCollectorCreated(const std::shared_ptr<FolderScanWorkerFilesCollector>&) override {}
        void onFilesCollectorCollectFiles(FolderScanWorkerFilesCollector&, std::vector<FileSystemItemPtr>) override {}
    };
    auto delegate = std::make_shared<NoDelegate>();
    FolderScanWorker core(FolderScanWorkerFilesCollector::create(delegate), std::move(reader),
                          std::make_shared<FileAgeBuckets>(std::chrono::system_clock::now()), 6);
    VolumeSystemItemPtr root = VolumeSystemItem::create("/root", 0, 0);
    std::vector<std::string> handedOn;
    int completions = 0;
    // The first callback receives a task for each subfolder found, the second is called when this
    // folder is done. With no scanner behind them the tasks are just noted, so nothing below the
    // root gets read.
    core.processTask(
        std::make_shared<FolderScanTask>("/root", root, nullptr),
        [&](ObjectTaskPtr task) { handedOn.push_back(static_cast<FolderScanTask&>(*task).path()); },
        [&] { ++completions; });
    // The mount point gives no task and, as the names checked below show, no node either.
    EXPECT_EQ(handedOn, (std::vector<std::string>{"/root/a", "/root/b"}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(childNames(root.get()), (std::set<std::string>{"a", "b", "zero-time"}));
    EXPECT_TRUE(child(root.get(), "a")->asFolder()->childrenArray().empty()) << "not read by this task";
    // An unread folder waiting for its task is not marked; the mark is for folders that could not
    // be read or were excluded.
    EXPECT_FALSE(child(root.get(), "a")->hasExcludeContent());
    EXPECT_EQ(child(root.get(), "zero-time")->getTimeCode(), 0);
}

TEST(FolderScannerThreadTest, ScansARealTreeWithFourWorkers)
{
    TempDir dir("scanner");
    std::size_t files = 0;
    // Makes 8 * 4 * 3 = 96 folders with twelve files each. File f has f bytes, so one folder holds
    // 0 + 1 + ... + 11 = 66 bytes, the 11 * 12 / 2 of the total below.
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 3; ++k)
                for (int f = 0; f < 12; ++f, ++files)
                    dir.file("d" + std::to_string(i) + "/e" + std::to_string(j) + "/g" + std::to_string(k) + "/f" +
                                 std::to_string(f),
                             f);
    auto main = std::make_shared<tdl::foundation::SerialQueue>("test.main");
    auto listener = std::make_shared<RecordingListener>([] { return std::string("thread"); });
    FolderScannerEnvironment env;
    env.mainQueue = main;
    env.openRoot = tdl::platform::LinuxBulkDirectoryRoot::opener();
    auto scanner = FolderScanner::create(dir.path(), nullptr, listener, env);
    std::unique_lock lock(listener->mutex);
    // The wait releases the mutex while it sleeps and holds it again on return, so the listener's
    // fields can be read under the lock until the unlock further down.
    listener->changed.wait(lock, [&] { return listener->completions > 0; });
    EXPECT_EQ(listener->batchedFileCount(), files);
    ASSERT_TRUE(listener->root);
    EXPECT_EQ(listener->root->logicalSize(), static_cast<std::int64_t>(8 * 4 * 3 * (11 * 12 / 2)));
    EXPECT_EQ(listener->root->numberOfChildren(), 8u);
    // Must come before the sync: a callback still queued on the main queue would need this mutex,
    // and the sync would wait for it without end.
    lock.unlock();
    // An empty task run in order behind all that was queued before. Once it returns, a second
    // completion already posted would have been counted.
    main->sync([] {});
    EXPECT_EQ(listener->completions, 1);
}

namespace {

// Scans `path` with `workers` workers on threads of their own and waits for
// the end. `onFirstBatch` runs on the worker thread that flushes the first
// batch.
struct ThreadScan {
    std::shared_ptr<RecordingListener> listener =
        std::make_shared<RecordingListener>([] { return std::string("thread"); });
    // A member, so that the scanner stays alive after run() has returned.
    std::shared_ptr<FolderScanner> scanner;

    VolumeSystemItemPtr run(const std::string& path, int workers, std::function<void(FolderScanner&)> onFirstBatch = {})
    {
        // Stands between the scanner and the recording listener to hook in the first batch, and
        // passes everything on unchanged.
        struct Relay final : FolderScannerListener {
            std::shared_ptr<RecordingListener> inner;
            std::function<void(FolderScanner&)> onFirstBatch;
            std::atomic<bool> seenBatch{false};
            void onScannerFoundFiles(FolderScanner& s, std::vector<FileSystemItemPtr> files) override
            {
                // Several workers may flush at once. The exchange gives false to one of them
                // alone, so the hook runs once, and it runs before that batch is recorded.
                if (!seenBatch.exchange(true) && onFirstBatch)
                    onFirstBatch(s);
                inner->onScannerFoundFiles(s, std::move(files));
            }
            void onScannerCompletedScanItem(FolderScanner& s, VolumeSystemItemPtr root) override
            {
                inner->onScannerCompletedScanItem(s, std::move(root));
            }
        };
        auto relay = std::make_shared<Relay>();
        relay->inner = listener;
        relay->onFirstBatch = std::move(onFirstBatch);
        auto main = std::make_shared<tdl::foundation::SerialQueue>("test.main");
        FolderScannerEnvironment env;
        env.mainQueue = main;
        env.countOfWorkers = workers;
        env.openRoot = tdl::platform::LinuxBulkDirectoryRoot::opener();
        scanner = FolderScanner::create(path, nullptr, relay, env);
        {
            // The lock ends with this block. It must be free before the sync below, since a late
            // callback on the main queue takes it too.
            std::unique_lock lock(listener->mutex);
            listener->changed.wait(lock, [&] { return listener->completions > 0; });
        }
        main->sync([] {});
        EXPECT_EQ(listener->completions, 1);
        return listener->root;
    }
};

// Makes folder `name` in the folder `parentFd` (which it closes) with a
// one-byte file "f" in it; answers the new folder's descriptor.
int folderWithAFile(int parentFd, const std::string& name)
{
    EXPECT_EQ(::mkdirat(parentFd, name.c_str(), 0755), 0) << name;
    // The new folder is opened relative to its parent before the parent is closed, so the cost of
    // a step does not grow with depth. The caller owns the descriptor returned and has to close it
    // or pass it on as the next parent.
    int folderFd = ::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::close(parentFd);
    int fileFd = ::openat(folderFd, "f", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    EXPECT_EQ(::write(fileFd, "x", 1), 1);
    ::close(fileFd);
    return folderFd;
}

// Figures that do not depend on the order in which workers read. The folder count leaves out the
// root, while the file and name figures include what lies directly in it.
struct TreeCounts {
    std::size_t folders = 0;
    std::size_t files = 0;
    std::size_t repeatedNames = 0;
};

TreeCounts countTree(FolderSystemItem& root)
{
    TreeCounts counts;
    std::vector<FolderSystemItemPtr> folders = root.subFoldersDeepArray();
    counts.folders = folders.size();
    // The deep list does not contain the root, so it is added after the folder count was taken, to
    // have its direct children checked too. The new pointer shares the count kept in the node, so
    // the root must already be owned by such a pointer, as it is in the callers here.
    folders.push_back(FolderSystemItemPtr(&root));
    for (const auto& folder : folders) {
        std::set<std::string_view> names;
        for (const auto& item : folder->childrenArray()) {
            // insert() reports false for a name already seen in this folder, which is how the
            // children of a folder read twice show up.
            counts.repeatedNames += names.insert(item->name()).second ? 0 : 1;
            counts.files += item->asFolder() ? 0 : 1;
        }
    }
    return counts;
}

}  // namespace

// A folder lost between the workers leaves a hole; one read twice doubles its
// children. Both shapes put every folder through the deques: a chain has one
// folder waiting at a time, the very wide folder thousands on one deque.
TEST(FolderScannerThreadTest, EveryFolderIsReadOnceInAChainAndBelowAVeryWideFolder)
{
    struct Shape {
        const char* name;
        std::size_t chain;  // folders one in the other, a file in each
        std::size_t wide;   // folders side by side, a file in each
    } const shapes[] = {{"deep chain", 300, 0}, {"very wide folder", 0, 3000}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.name);
        TempDir dir("scanner");
        // Made from descriptors: by whole paths a chain costs a walk per level.
        int top = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(top, 0);
        // A duplicate, because folderWithAFile() closes the descriptor it is given and the
        // original is needed again for the wide shape. Within the loop each call closes the
        // previous level, so a chain of any length keeps few descriptors open.
        int at = ::dup(top);
        for (std::size_t i = 0; i < shape.chain; ++i)
            at = folderWithAFile(at, "c");
        ::close(at);
        if (shape.wide) {
            int wide = folderWithAFile(::dup(top), "w");
            for (std::size_t i = 0; i < shape.wide; ++i)
                ::close(folderWithAFile(::dup(wide), std::to_string(i)));
            ::close(wide);
        }
        ::close(top);
        // The wide folder "w" has a file of its own besides those in its subfolders: 3000 + 1
        // files, and likewise 3000 + 1 folders. The chain gives 300 of each.
        const std::size_t filesInWide = shape.wide ? shape.wide + 1 : 0;
        const std::size_t folders = shape.chain + shape.wide + (shape.wide ? 1 : 0);
        const std::size_t files = shape.chain + filesInWide;
        ThreadScan scan;
        VolumeSystemItemPtr root = scan.run(dir.path(), 8);
        ASSERT_TRUE(root);
        const TreeCounts counts = countTree(*root);
        EXPECT_EQ(counts.folders, folders);
        EXPECT_EQ(counts.files, files);
        EXPECT_EQ(counts.repeatedNames, 0u);
        EXPECT_EQ(root->logicalSize(), static_cast<std::int64_t>(files));
        {
            // The completion does not by itself keep other threads from touching the listener, so
            // the batches are read under its mutex.
            std::lock_guard lock(scan.listener->mutex);
            EXPECT_EQ(scan.listener->batchedFileCount(), files);
        }
        // Removed here in one pass: the test folder's own clean-up lists a
        // folder again after each subfolder it removes.
        std::filesystem::remove_all(dir.pathOf("w"));
    }
}

// Cancelled as the first batch goes out: whatever part of the tree was read,
// each of its files went out in exactly one batch, and no other file did.
TEST(FolderScannerThreadTest, CancelMidScanBatchesEveryFileOfThePartialTreeOnce)
{
    TempDir dir("scanner");
    // 60 * 4 * 40 = 9600 files, far more than the 300 that fill a batch, so a worker's flush can
    // come while much of the tree is still unread.
    for (int i = 0; i < 60; ++i)
        for (int j = 0; j < 4; ++j)
            for (int f = 0; f < 40; ++f)
                dir.file("d" + std::to_string(i) + "/e" + std::to_string(j) + "/f" + std::to_string(f), 1);
    ThreadScan scan;
    // The cancel is called from inside the listener's callback, on a worker's own thread, so it
    // must not wait for that worker to finish.
    VolumeSystemItemPtr root = scan.run(dir.path(), 8, [](FolderScanner& scanner) { scanner.cancel(); });
    ASSERT_TRUE(root);
    std::multiset<const FileSystemItem*> batched;
    {
        std::lock_guard lock(scan.listener->mutex);
        for (const auto& batch : scan.listener->batches)
            for (const auto& file : batch.files)
                batched.insert(file.get());
    }
    // Built from the tree that was delivered, since how much is read before the cancel takes hold
    // differs from run to run. The batches are compared with this set, not with the files on disk.
    std::set<const FileSystemItem*> inTree;
    for (const auto& item : root->childrenDeepArray())
        if (!item->asFolder())
            inTree.insert(item.get());
    EXPECT_EQ(batched.size(), inTree.size()) << "a file batched twice, or one of the tree never batched";
    // Equal sizes alone could hide one file sent twice and another left out; comparing the sets by
    // address rules that out.
    EXPECT_EQ(std::set<const FileSystemItem*>(batched.begin(), batched.end()), inTree);
    EXPECT_EQ(root->logicalSize(), static_cast<std::int64_t>(inTree.size()));
    EXPECT_EQ(countTree(*root).repeatedNames, 0u);
}

namespace {

// Has no lock, as it is used with hand-driven queues whose work runs on the test's own thread. The
// roots are kept in a list because a refused scan reports a null one.
class ScanResults final : public FileScannerListener {
public:
    void foundFiles(const std::vector<FileSystemItemPtr>& files) override { found += files.size(); }
    void completedScanItem(FileScanner&, VolumeSystemItemPtr root) override
    {
        ++completions;
        roots.push_back(std::move(root));
    }
    std::size_t found = 0;
    int completions = 0;
    std::vector<VolumeSystemItemPtr> roots;
};

}  // namespace

TEST(FileScannerImplTest, OneScanAtATimeAndLateCallbacksAreDropped)
{
    TempDir dir("scanner");
    dir.file("f", 1);
    ManualScan queues;
    auto scanner = FileScannerImpl::create(queues.environment(),
                                           [] { return ExcludeChecker::create(false, ExcludeCheckerEnvironment{}); });
    auto first = std::make_shared<ScanResults>();
    auto second = std::make_shared<ScanResults>();
    scanner->cancel();  // idle: nothing
    scanner->scan(dir.path(), first, std::nullopt);
    // The first scan has not run a single task yet, but it already counts as active. The second is
    // turned down within this very call, with a null root, and the first goes on undisturbed.
    scanner->scan(dir.path(), second, std::nullopt);
    ASSERT_EQ(second->completions, 1) << "refused at once";
    EXPECT_FALSE(second->roots[0]);
    queues.drain();
    ASSERT_EQ(first->completions, 1);
    EXPECT_TRUE(first->roots[0]);
    EXPECT_EQ(first->found, 1u);
    EXPECT_FALSE(scanner->scanner()) << "idle again";

    auto third = std::make_shared<ScanResults>();
    scanner->scan(dir.path(), third, std::nullopt);
    // Held by the test so that the finished scanner still exists when it is used below as the
    // sender of a late batch.
    std::shared_ptr<FolderScanner> old = scanner->scanner();
    queues.drain();
    EXPECT_EQ(third->completions, 1);
    // Called directly, as a batch that was still on its way would arrive. The sender is no longer
    // the current scanner, so the listener's count stays at the one file from the real scan.
    scanner->onScannerFoundFiles(*old, {FileSystemItem::create("late", nullptr, false, 1, 0, false, 1)});
    EXPECT_EQ(third->found, 1u) << "a batch of a finished scanner is dropped";
}

TEST(FileScannerImplTest, ScansOneAfterAnotherRunOnTheQueuesOfTheFirst)
{
    TempDir dir("scanner");
    dir.file("a/f", 1);
    dir.file("b/g", 1);
    ManualScan queues;
    auto environment = queues.environment();
    int made = 0;
    // The capture takes the old factory before the assignment replaces it, so the new one counts
    // the call and passes it on without calling itself.
    environment.queueFactory = [&made, make = environment.queueFactory](const std::string& name) {
        ++made;
        return make(name);
    };
    auto scanner =
        FileScannerImpl::create(environment, [] { return ExcludeChecker::create(false, ExcludeCheckerEnvironment{}); });
    // The third scan returns to the first folder. Each one has to end before the next begins, or
    // it would be refused.
    for (const char* folder : {"a", "b", "a"}) {
        auto results = std::make_shared<ScanResults>();
        scanner->scan(dir.pathOf(folder), results, std::nullopt);
        queues.drain();
        ASSERT_EQ(results->completions, 1) << folder;
        ASSERT_TRUE(results->roots[0]) << folder;
        EXPECT_EQ(childNames(results->roots[0].get()).size(), 1u) << folder;
    }
    EXPECT_EQ(made, 5) << "the controller's queue and the four workers' queues, each made once";
}

TEST(FileScannerImplTest, ChosenFolderInsideAnExcludedFolderIsReadInItsOwnScanOnly)
{
    TempDir dir("scanner");
    dir.file("Library/chosen/f", 1);
    dir.file("other/f", 1);
    std::string excluded = dir.pathOf("Library");
    ManualScan queues;
    // The path is captured by value, so the factory does not depend on the local string whenever
    // the scanner calls it to build new settings.
    auto scanner = FileScannerImpl::create(queues.environment(), [excluded] {
        auto settings = ExcludeChecker::create(false, ExcludeCheckerEnvironment{});
        settings->addToExcludeFolder(excluded);
        return settings;
    });
    // Both scans get the same list of chosen folders. In the first, "Library" is excluded and
    // stays unread although a chosen folder lies below it. The second starts at that folder
    // itself, and there the exclusion of its parent does not apply.
    std::vector<std::string> chosen{dir.path(), dir.pathOf("Library/chosen")};
    auto whole = std::make_shared<ScanResults>();
    scanner->scan(dir.path(), whole, chosen);
    queues.drain();
    ASSERT_EQ(whole->completions, 1);
    EXPECT_TRUE(childNames(child(whole->roots[0].get(), "Library")).empty()) << "not entered to reach it";
    auto inner = std::make_shared<ScanResults>();
    scanner->scan(dir.pathOf("Library/chosen"), inner, chosen);
    queues.drain();
    ASSERT_EQ(inner->completions, 1);
    EXPECT_EQ(childNames(inner->roots[0].get()), (std::set<std::string>{"f"}));
}
