/*
 * Drives whole removal runs and checks what they remove, what they report and when. A test wraps
 * tree nodes in `FakeItem`s, creates a run from them and an environment, starts it and then drains
 * one manual executor, which serves the workers, the notifications and the clock; until it is
 * drained no removal happens. Results come back by two roads: an outcome applied to each item, and
 * statistics sent to the listener. The first tests use a fake file system with scripted failures
 * and exact timing, the later ones real files in temporary folders, where the fake clock stays but
 * the removals are real.
 */
#include "removal/pipeline/RemoveListModelImpl.h"

#include "FakeRemovalFileSystem.h"
#include "filetree/tree/FolderSystemItem.h"
#include "filetree/tree/VolumeSystemItem.h"
#include "foundation/ManualExecutor.h"
#include "model/app/AppErrors.h"
#include "platform/linux/LinuxRemovalFileSystem.h"
#include "removal/pipeline/ScannedEntryOfItem.h"
#include "support/ChecksumListing.h"
#include "support/FixedMountTable.h"
#include "support/ScanRootIdentityOf.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tdl::removal {
namespace {

using namespace std::chrono_literals;

// A list item that records its outcome. The scanned entry is made once, in the constructor, so
// later changes on disk do not reach it, and a run compares the disk with what was true back then.
class FakeItem final : public RemoveListModelItem {
public:
    // Identified by `fileSystem` now, as a remove list does when it is made.
    FakeItem(filetree::FileSystemItemPtr node, std::int64_t size,
             const platform::RemovalFileSystem* fileSystem = nullptr)
        : m_node(std::move(node)), m_size(size), m_entry(scannedEntryOfItem(*m_node))
    {
        // Without a file system the entry keeps whatever `scannedEntryOfItem` gave it; the tests
        // on the fake file system rely on that, those on real files pass one in.
        if (m_entry && fileSystem)
            m_entry->identity = fileSystem->identify(*m_entry);
    }
    std::string url() const override { return m_node->path(); }
    std::int64_t size() const override { return m_size; }
    std::optional<platform::ScannedEntry> scannedEntry() const override { return m_entry; }
    void applyResult(const std::optional<model::AppError>& error) override
    {
        // Counted rather than flagged, so that a result handed over twice shows up.
        ++applied;
        lastError = error;
    }

    int applied = 0;
    std::optional<model::AppError> lastError;

private:
    // Declared before `m_entry`, whose initializer reads the node through this member; the
    // constructor's own parameter has been moved from by then.
    filetree::FileSystemItemPtr m_node;
    std::int64_t m_size;
    std::optional<platform::ScannedEntry> m_entry;
};

class RecordingListener final : public RemoveListModelListener {
public:
    void statisticsDidChange(RemoveListModel&, const RemoveStateStatistics& statistics) override
    {
        // Each update is copied in order of arrival, so a test can check the whole sequence after
        // the run and not just its last state.
        updates.push_back(statistics);
    }
    std::vector<RemoveStateStatistics> updates;
    // Counts the updates that report the end of a run; more than one for a single run would mean
    // that the end was announced twice.
    int completedCount() const
    {
        int n = 0;
        for (const auto& u : updates)
            n += u.state.isCompleted() ? 1 : 0;
        return n;
    }
};

// Holds and releases are counted apart: a plain balance would hide an extra release that makes up
// for a missing one.
class CountingHold final : public DisplayRefreshesHold {
public:
    void holdRefreshes() override { ++held; }
    void releaseRefreshes() override { ++released; }
    int held = 0;
    int released = 0;
};

class CountingBatch final : public RemoveBatchRemovalPerformer {
public:
    void performBatchRemoval(const std::function<void()>& body) override
    {
        ++batches;
        // The body has to run here, as the results are applied inside it.
        body();
    }
    int batches = 0;
};

// Wires a run to fakes that share one executor. Its single queue makes the order of removals and
// reports repeatable, although the operation queue is set up for four workers.
class RemoveListModelImplTest : public ::testing::Test {
protected:
    RemoveListModelImplTest()
    {
        // The fake file system advances the very clock that the run reads, so `step` is seen as
        // the time a removal takes.
        m_fs->clock = m_executor->clock();
        m_root = filetree::VolumeSystemItem::create("/scan", 0, 0);
    }

    // Makes the node and registers its path with the fake file system. The path is taken from the
    // node so that the key is the one a removal later looks up, such as "/scan/f9" for "f9".
    std::shared_ptr<FakeItem> addFile(const std::string& name, std::int64_t size = 10)
    {
        auto node = filetree::FileSystemItem::create(name, m_root.get(), true, size, 0, false, size);
        m_fs->add(node->path());
        return std::make_shared<FakeItem>(node, size);
    }

    // Built anew on each call from the current members; a test may replace single fields before it
    // creates a run.
    RemoveListModelEnvironment environment()
    {
        RemoveListModelEnvironment env;
        env.fileSystem = m_fs;
        env.mountTable = m_mounts;
        env.notificationQueue = m_executor;
        env.operationQueue = m_queue;
        env.clock = m_executor->clock();
        env.refreshesHold = m_hold;
        env.batchRemoval = m_batch;
        env.homeFolder = "/home/ann";
        return env;
    }

    std::shared_ptr<RemoveListModelImpl> makeRun(std::vector<std::shared_ptr<RemoveListModelItem>> items,
                                                 RemoveMode mode = RemoveMode::toTrash)
    {
        auto run = RemoveListModelImpl::create(std::move(items), environment(), mode);
        // The listener has to be in place before `start`, or the opening report would be missed.
        // It is shared by every run of a test, so its updates add up.
        run->listeners().add(m_listener);
        return run;
    }

    // Must stay ahead of `m_queue`, whose initializer uses it.
    std::shared_ptr<foundation::ManualExecutor> m_executor = std::make_shared<foundation::ManualExecutor>();
    std::shared_ptr<foundation::OperationQueue> m_queue =
        std::make_shared<foundation::OperationQueue>("removal", 4, m_executor);
    std::shared_ptr<test::FakeRemovalFileSystem> m_fs = std::make_shared<test::FakeRemovalFileSystem>();
    std::shared_ptr<platform::FixedMountTable> m_mounts = std::make_shared<platform::FixedMountTable>(
        std::vector<platform::MountEntry>{platform::FixedMountTable::entry("/", "ext4")});
    std::shared_ptr<CountingHold> m_hold = std::make_shared<CountingHold>();
    std::shared_ptr<CountingBatch> m_batch = std::make_shared<CountingBatch>();
    std::shared_ptr<RecordingListener> m_listener = std::make_shared<RecordingListener>();
    filetree::VolumeSystemItemPtr m_root;
};

TEST_F(RemoveListModelImplTest, HandsResultsOverAtMostEveryHalfSecond)
{
    std::vector<std::shared_ptr<RemoveListModelItem>> items;
    std::vector<std::shared_ptr<FakeItem>> fakes;
    for (int i = 0; i < 10; ++i) {
        // Kept under the concrete type as well, because `applied` is not part of the interface
        // that the run takes.
        fakes.push_back(addFile("f" + std::to_string(i), 100));
        items.push_back(fakes.back());
    }
    m_fs->step = 200ms;  // each removal takes 0.2 s of fake time
    auto run = makeRun(items);
    ASSERT_TRUE(run->start());
    m_executor->runUntilIdle();

    // Items go from the end of the list.
    ASSERT_EQ(m_fs->removed.size(), 10u);
    EXPECT_EQ(m_fs->removed.front(), "/scan/f9");
    EXPECT_EQ(m_fs->removed.back(), "/scan/f0");
    // Start, hand-overs after the 3rd, 6th and 9th item (more than 0.5 s
    // after the one before), the final one, then the end.
    const auto& updates = m_listener->updates;
    // Three removals take 0.6 s, the first total above the half second, so hand-overs fall at 0.6,
    // 1.2 and 1.8 s. The tenth item ends at 2.0 s, too soon for a timed one, and goes out with the
    // final hand-over. With the start and the end that makes six updates.
    ASSERT_EQ(updates.size(), 6u);
    const std::vector<double> fractions = {0.0, 0.3, 0.6, 0.9, 1.0};
    for (std::size_t i = 0; i < fractions.size(); ++i) {
        ASSERT_TRUE(updates[i].state.progress()) << i;
        EXPECT_DOUBLE_EQ(updates[i].state.progress()->fraction, fractions[i]);
    }
    EXPECT_TRUE(updates.back().state.isCompleted());
    EXPECT_EQ(updates.back().successfullyRemovedItemsCount, 10);
    EXPECT_EQ(updates.back().removedTotalSize, 1000);
    // The three timed hand-overs and the final one; the start and end reports carry no results and
    // need no batch.
    EXPECT_EQ(m_batch->batches, 4);
    for (const auto& fake : fakes)
        EXPECT_EQ(fake->applied, 1);
    EXPECT_EQ(m_hold->held, 1);
    EXPECT_EQ(m_hold->released, 1);
}

TEST_F(RemoveListModelImplTest, QuickRemovalsArriveInOneHandOver)
{
    std::vector<std::shared_ptr<RemoveListModelItem>> items;
    for (int i = 0; i < 1000; ++i)
        items.push_back(addFile("q" + std::to_string(i)));
    // `step` is left at zero, so the fake clock stands still through all 1000 removals and the
    // half second never passes. What remains is the start, one hand-over and the end.
    auto run = makeRun(items);
    ASSERT_TRUE(run->start());
    m_executor->runUntilIdle();
    ASSERT_EQ(m_listener->updates.size(), 3u);
    EXPECT_EQ(m_listener->completedCount(), 1);
    EXPECT_EQ(m_listener->updates.back().successfullyRemovedItemsCount, 1000);
}

TEST_F(RemoveListModelImplTest, AnEmptyRunReportsDoneAtOnce)
{
    auto run = makeRun({});
    ASSERT_TRUE(run->start());
    m_executor->runUntilIdle();
    ASSERT_EQ(m_listener->updates.size(), 3u);
    // With no items the fraction must be a plain 1.0, not the outcome of dividing zero by zero.
    // The sequence is the same as for a full run, so a listener needs no special case.
    EXPECT_DOUBLE_EQ(m_listener->updates[1].state.progress()->fraction, 1.0);
    EXPECT_TRUE(m_listener->updates[2].state.isCompleted());
}

TEST_F(RemoveListModelImplTest, ASecondStartIsRefused)
{
    auto run = makeRun({addFile("a")});
    EXPECT_TRUE(run->start());
    // Refused while the first run is still waiting for a worker, and again below once it has
    // finished: a run is good for one use. A refused start must not take the hold either, or it
    // would never be balanced.
    EXPECT_FALSE(run->start());
    m_executor->runUntilIdle();
    EXPECT_FALSE(run->start());
    m_executor->runUntilIdle();
    EXPECT_EQ(m_fs->removed.size(), 1u);
    EXPECT_EQ(m_listener->completedCount(), 1);
    EXPECT_EQ(m_hold->held, 1);
    EXPECT_EQ(m_hold->released, 1);
}

TEST_F(RemoveListModelImplTest, TheHoldIsReleasedWhenTheRunIsDroppedOrNeverRuns)
{
    {
        auto run = makeRun({addFile("a"), addFile("b")});
        ASSERT_TRUE(run->start());
    }  // dropped by its owner before any worker ran
    // The operations are still queued although their run is gone. Draining them must remove
    // nothing and report no end, yet give back the hold that `start` took.
    m_executor->runUntilIdle();
    EXPECT_TRUE(m_fs->removed.empty());
    EXPECT_EQ(m_hold->released, 1);
    EXPECT_EQ(m_listener->completedCount(), 0);

    auto run = makeRun({addFile("c")});
    ASSERT_TRUE(run->start());
    EXPECT_EQ(m_hold->held, 2);
    // The run and its queue go with the operations unstarted.
    run.reset();
    // Here the operations are never executed at all, so the release cannot depend on a worker
    // getting its turn. It has to have happened by the next line, before the executor is drained.
    m_queue.reset();
    EXPECT_EQ(m_hold->released, 2);
    m_executor->runUntilIdle();
    // Whatever the executor still held must not release a second time.
    EXPECT_EQ(m_hold->released, 2);
    EXPECT_TRUE(m_fs->removed.empty());
}

TEST_F(RemoveListModelImplTest, OnlyWhatTheRunRemovedCountsAsRemoved)
{
    auto vanished = addFile("vanished", 5);
    auto stays = addFile("stays", 7);
    auto changed = addFile("changed", 9);
    // Gone by other means (renamed, deleted elsewhere): not this run's doing.
    m_fs->failures["/scan/vanished"] = platform::RemovalFailure{platform::RemovalFailureKind::system, EIO, {}};
    m_fs->vanishOnFailure.insert("/scan/vanished");
    // "Not found" while the item is still there is a failure.
    m_fs->failures["/scan/stays"] = platform::RemovalFailure{platform::RemovalFailureKind::system, ENOENT, {}};
    m_fs->failures["/scan/changed"] = platform::RemovalFailure{platform::RemovalFailureKind::changedSinceScan, 0,
                                                               "it was replaced by a symbolic link"};
    auto run = makeRun({vanished, stays, changed}, RemoveMode::permanently);
    ASSERT_TRUE(run->start());
    m_executor->runUntilIdle();

    // The three outcomes differ in origin: the first is worded from the item's absence, the second
    // passes the system's error through with its domain and code, and the third carries the reason
    // text given by the file system.
    ASSERT_TRUE(vanished->lastError);
    EXPECT_EQ(vanished->lastError->localizedDescription(),
              "No Longer There\nThe file \"vanished\" was not removed because it is no longer there.\n");
    ASSERT_TRUE(stays->lastError);
    EXPECT_EQ(stays->lastError->domain, "posix");
    EXPECT_EQ(stays->lastError->code, ENOENT);
    ASSERT_TRUE(changed->lastError);
    EXPECT_EQ(changed->lastError->code, model::AppErrors::removalFailureCode);
    EXPECT_EQ(changed->lastError->localizedDescription(),
              "Changed Since Scan\nThe file \"changed\" was not removed because it changed since the scan: it was "
              "replaced by a symbolic link.\n");
    const auto& last = m_listener->updates.back();
    // The vanished file counts as failed, and its 5 bytes are not added to the removed size, even
    // though it is no longer on disk.
    EXPECT_EQ(last.successfullyRemovedItemsCount, 0);
    EXPECT_EQ(last.failedToRemoveItemsCount, 3);
    EXPECT_EQ(last.removedTotalSize, 0);
}

TEST_F(RemoveListModelImplTest, AnExplainedFailureCarriesTheTexts)
{
    auto locked = addFile("locked.pdf");
    // The failure itself says only EPERM; the lock is found by looking at the entry's facts
    // afterwards, and this flag is what turns a bare code into a readable cause.
    m_fs->entries["/scan/locked.pdf"].flags = platform::InodeFlags{true, false};
    m_fs->failures["/scan/locked.pdf"] = platform::RemovalFailure{platform::RemovalFailureKind::system, EPERM, {}};
    auto run = makeRun({locked});
    ASSERT_TRUE(run->start());
    m_executor->runUntilIdle();
    ASSERT_TRUE(locked->lastError);
    EXPECT_EQ(locked->lastError->code, 4340);
    // The description is the alert's title, a newline and its message, with "Trash" in it because
    // the run was made in the default mode.
    EXPECT_EQ(locked->lastError->localizedDescription(),
              "Locked File\nThe file \"locked.pdf\" was not moved to Trash due to being locked.\n");
    EXPECT_FALSE(locked->lastError->helpURL());
}

// The whole road on a real tree: the scanned nodes become Trash entries.
TEST_F(RemoveListModelImplTest, MovesAScannedTreeToARealTrash)
{
    testsupport::TempDir dir("tdl-pipeline");
    dir.file("scan/docs/a.txt", 3);
    dir.file("scan/b.txt", 2);
    dir.fileWithContent("outside/secret", "s");
    auto root = filetree::VolumeSystemItem::create(dir.pathOf("scan"), 0, 0);
    // The root's identity is recorded before the items are made, as they are identified against
    // it.
    root->setScannedIdentity(testsupport::scanRootIdentityOf(dir.pathOf("scan")));
    auto docs = filetree::FolderSystemItem::create("docs", root.get(), true, 0, false, 0, false, 0);
    auto a = filetree::FileSystemItem::create("a.txt", docs.get(), true, 3, 0, false, 3);
    auto b = filetree::FileSystemItem::create("b.txt", root.get(), true, 2, 0, false, 2);
    // b.txt is swapped for a link after the scan.
    dir.remove("scan/b.txt");
    // The swap happens before the `FakeItem`s are made, so this covers a change between the scan
    // and the list; the nodes still describe a plain file of 2 bytes.
    dir.symlink(dir.pathOf("outside/secret"), "scan/b.txt");

    auto env = environment();
    // The Trash lies inside the temporary folder, so the user's own stays untouched. The mount
    // table remains the fixed one.
    env.fileSystem = std::make_shared<platform::LinuxRemovalFileSystem>(dir.pathOf("data/Trash"));
    auto itemA = std::make_shared<FakeItem>(a, 3, env.fileSystem.get());
    auto itemB = std::make_shared<FakeItem>(b, 2, env.fileSystem.get());
    auto run = RemoveListModelImpl::create({itemA, itemB}, env, RemoveMode::toTrash);
    ASSERT_TRUE(run->start());
    m_executor->runUntilIdle();

    EXPECT_FALSE(itemA->lastError);
    struct stat st {};
    // Only `lstat` will do for these checks: `stat` would follow the link and report on
    // "outside/secret" instead.
    EXPECT_EQ(::lstat(dir.pathOf("data/Trash/files/a.txt").c_str(), &st), 0);
    ASSERT_TRUE(itemB->lastError);
    // The link must still be in its place and must not have reached the Trash, while the other
    // file of the same run went there normally.
    EXPECT_EQ(::lstat(dir.pathOf("scan/b.txt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(::lstat(dir.pathOf("data/Trash/files/b.txt").c_str(), &st), -1);
}

// A real failure on a real tree, explained from what the system says.
class RemoveListModelImplRealTreeTest : public RemoveListModelImplTest {
protected:
    // Returns an item for a file one folder below the scan root, creating the file unless it
    // exists. An existing one is left alone because a test may have prepared it, for instance by
    // locking it against writing. The root's identity is set before the item is built, since
    // building it identifies the entry.
    std::shared_ptr<FakeItem> scannedFile(const std::string& folder, const std::string& name)
    {
        struct stat st {};
        if (::lstat(m_dir.pathOf("scan/" + folder + "/" + name).c_str(), &st) != 0)
            m_dir.file("scan/" + folder + "/" + name, 1);
        auto sub = filetree::FolderSystemItem::create(folder, m_scanRoot.get(), true, 0, false, 0, false, 0);
        m_scanRoot->setScannedIdentity(testsupport::scanRootIdentityOf(m_dir.pathOf("scan")));
        return std::make_shared<FakeItem>(filetree::FileSystemItem::create(name, sub.get(), true, 1, 0, false, 1), 1,
                                          &m_fileSystem);
    }
    std::optional<model::AppError> runOne(const std::shared_ptr<FakeItem>& item, RemoveMode mode)
    {
        auto env = environment();
        // A pointer without ownership: the empty owner means that nothing is deleted when the run
        // lets go. The file system is a member of the fixture and outlives the run, which ends
        // with this function.
        env.fileSystem = std::shared_ptr<platform::RemovalFileSystem>(std::shared_ptr<void>(), &m_fileSystem);
        auto run = RemoveListModelImpl::create({item}, env, mode);
        EXPECT_TRUE(run->start());
        m_executor->runUntilIdle();
        // An outcome must have been applied exactly once, or `lastError` would be empty for want
        // of a result and look like success.
        EXPECT_EQ(item->applied, 1);
        return item->lastError;
    }

    // Must stay first: the two members below take their paths from it, and in reverse order of
    // destruction it goes last.
    testsupport::TempDir m_dir{"tdl-pipeline"};
    platform::LinuxRemovalFileSystem m_fileSystem{m_dir.pathOf("data/Trash")};
    filetree::VolumeSystemItemPtr m_scanRoot = filetree::VolumeSystemItem::create(m_dir.pathOf("scan"), 0, 0);
};

// What changed on disk after the list was made is refused with its reason,
// in either mode, and nothing on disk moves: the file was renamed, replaced
// by another with the same size and times, or the scanned folder itself was
// put aside and another tree of the same shape put in its place.
TEST_F(RemoveListModelImplRealTreeTest, AChangeAfterTheListWasMadeIsRefusedWithItsReason)
{
    struct Case {
        const char* change;
        const char* title;
    };
    for (const Case& c : {Case{"renamed", "No Longer There"}, Case{"replaced", "Changed Since Scan"},
                          Case{"root swapped", "Scanned Folder Changed"}}) {
        for (const RemoveMode mode : {RemoveMode::permanently, RemoveMode::toTrash}) {
            SCOPED_TRACE(std::string(c.change) + (mode == RemoveMode::permanently ? ", permanently" : ", to Trash"));
            // Every pass gets its own folder, as the change spoils the tree for the next one.
            testsupport::TempDir dir("tdl-changed");
            dir.fileWithContent("scan/d/report.pdf", "A");
            // Fixed times, together with one-byte contents, let the replacement match the original
            // in size and times, so that only its identity can give it away.
            dir.setTimes("scan/d/report.pdf", 1000, 2000);
            platform::LinuxRemovalFileSystem fileSystem(dir.pathOf("data/Trash"));
            auto root = filetree::VolumeSystemItem::create(dir.pathOf("scan"), 0, 0);
            root->setScannedIdentity(testsupport::scanRootIdentityOf(dir.pathOf("scan")));
            auto folder = filetree::FolderSystemItem::create("d", root.get(), true, 0, false, 0, false, 0);
            // The identity is taken here, before the change; made any later, the item would
            // describe the new file and be removed without complaint.
            auto item = std::make_shared<FakeItem>(
                filetree::FileSystemItem::create("report.pdf", folder.get(), true, 1, 0, false, 1), 1, &fileSystem);

            const std::string change = c.change;
            if (change == "renamed") {
                ASSERT_EQ(std::rename(dir.pathOf("scan/d/report.pdf").c_str(), dir.pathOf("scan/d/kept.pdf").c_str()),
                          0);
            } else if (change == "replaced") {
                // The first one is kept elsewhere: its inode number is not handed out again.
                dir.folder("aside");
                ASSERT_EQ(std::rename(dir.pathOf("scan/d/report.pdf").c_str(), dir.pathOf("aside/report.pdf").c_str()),
                          0);
                dir.fileWithContent("scan/d/report.pdf", "B");
                dir.setTimes("scan/d/report.pdf", 1000, 2000);
            } else {
                // The path and its shape stay the same, but the folder behind it is a different
                // one, which only the root's recorded identity reveals.
                ASSERT_EQ(std::rename(dir.pathOf("scan").c_str(), dir.pathOf("scan-old").c_str()), 0);
                dir.fileWithContent("scan/d/report.pdf", "C");
                dir.setTimes("scan/d/report.pdf", 1000, 2000);
            }
            // Taken after the change and before the run, so that a difference later on can only
            // come from the run. "scan-old" exists only when the root was swapped.
            const auto scanBefore = testsupport::checksumListing(dir.pathOf("scan"));
            const auto asideBefore = testsupport::checksumListing(dir.pathOf("scan-old"));

            auto env = environment();
            env.fileSystem = std::shared_ptr<platform::RemovalFileSystem>(std::shared_ptr<void>(), &fileSystem);
            auto run = RemoveListModelImpl::create({item}, env, mode);
            run->listeners().add(m_listener);
            ASSERT_TRUE(run->start());
            m_executor->runUntilIdle();

            ASSERT_TRUE(item->lastError);
            const std::string text = item->lastError->localizedDescription().value_or("");
            const std::string verb = mode == RemoveMode::permanently ? " was not removed" : " was not moved to Trash";
            // `rfind` with position 0 tests for a prefix. The wording after the verb differs from
            // change to change, so just the title, the file and the verb are pinned.
            EXPECT_EQ(text.rfind(std::string(c.title) + "\nThe file \"report.pdf\"" + verb, 0), 0u) << text;
            // The listener collects the updates of all six passes; the last one belongs to the run
            // that has just ended.
            EXPECT_EQ(m_listener->updates.back().successfullyRemovedItemsCount, 0);
            EXPECT_EQ(m_listener->updates.back().failedToRemoveItemsCount, 1);
            EXPECT_EQ(testsupport::checksumListing(dir.pathOf("scan")), scanBefore);
            EXPECT_EQ(testsupport::checksumListing(dir.pathOf("scan-old")), asideBefore);
            EXPECT_TRUE(testsupport::checksumListing(dir.pathOf("data/Trash/files")).empty());
        }
    }
}

TEST_F(RemoveListModelImplRealTreeTest, PermissionDeniedFolderIsExplainedAsReadOnly)
{
    // Root is not bound by permission bits, so the removal would succeed and there would be
    // nothing to explain.
    if (testsupport::TempDir::runningAsRoot())
        GTEST_SKIP() << "root may write into every folder";
    auto item = scannedFile("shut", "note.txt");
    // Closed only after the file was made, since creating it needs write access. Deleting an entry
    // is a change to its folder, so the folder's missing write bit is enough to stop it, whatever
    // the file's own mode.
    m_dir.chmod("scan/shut", 0555);
    const auto error = runOne(item, RemoveMode::permanently);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, 4340);
    EXPECT_EQ(error->localizedDescription(),
              "Read Only Folder\nThe file \"note.txt\" was not removed due to being "
              "located in a folder with Read Only permission.\n");
}

TEST_F(RemoveListModelImplRealTreeTest, AnImmutableFileIsExplainedAsLocked)
{
    m_dir.file("scan/d/frozen", 1);
    const std::string path = m_dir.pathOf("scan/d/frozen");
    // Stays open until the end: the same descriptor is used to clear the flag again. Read access
    // is enough for reading and setting the flags.
    const int fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    int flags = 0;
    // The comma expression adds the flag to those just read before writing them back, so the
    // others are kept. If either call fails, the test is skipped.
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0 ||
        (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags)) != 0) {
        ::close(fd);
        GTEST_SKIP() << "the immutable flag cannot be set here (needs CAP_LINUX_IMMUTABLE and ext4, xfs or btrfs)";
    }
    // Listed once locked, as the user would find it.
    auto item = scannedFile("d", "frozen");
    const auto error = runOne(item, RemoveMode::toTrash);
    // Cleared before any assertion, because a failed `ASSERT` leaves the function at once and
    // would leave behind a file that cannot be deleted with its folder.
    flags &= ~FS_IMMUTABLE_FL;
    ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    ::close(fd);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->localizedDescription(),
              "Locked File\nThe file \"frozen\" was not moved to Trash due to being locked.\n");
}

}  // namespace
}  // namespace tdl::removal
