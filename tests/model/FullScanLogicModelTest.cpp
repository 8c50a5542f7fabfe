/*
 * Drives FullScanLogicModel through whole scans, with fakes in place of the file scanner and the
 * duplicates searcher, and checks the order and time of its reports. Paths are scanned one at a
 * time, then the search runs if asked for, then the end is reported once. The fixture uses a
 * manual queue and a fake clock: what the driver has queued waits for run(), so a test can place a
 * stop, a late report or a time step between two stages. The final test uses real threads and a
 * serial queue instead, to show that no concurrent batch is lost.
 */
#include "model/scan/FullScanLogicModel.h"

#include "filetree/tree/VolumeSystemItem.h"
#include "foundation/ManualExecutor.h"
#include "foundation/SerialQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace tdl::model {
namespace {

using namespace std::chrono_literals;
using filetree::FileSystemItem;
using filetree::FileSystemItemPtr;
using filetree::VolumeSystemItem;
using filetree::VolumeSystemItemPtr;
using State = FullScanLogicModel::State;
using Paths = std::vector<std::string>;

// ---- fakes of the two driven services

class FakeFileScanner final : public filetree::FileScanner {
public:
    struct Call {
        std::string path;
        // Held weakly, as handed over, so that the fake doesn't keep the driver alive; the test
        // that drops the driver early depends on this.
        std::weak_ptr<filetree::FileScannerListener> listener;
        std::optional<Paths> scanFolders;
    };

    void scan(const std::string& folderPath, std::weak_ptr<filetree::FileScannerListener> listener,
              const std::optional<Paths>& scanFolders) override
    {
        // Recorded before a refusal is reported, so that scannedPaths() keeps the order of the
        // requests even if the report leads straight to the next scan.
        calls.push_back({folderPath, listener, scanFolders});
        // Like the real scanner when busy: at once, on the caller's thread, no root.
        if (refusePaths.count(folderPath)) {
            if (auto l = listener.lock())
                l->completedScanItem(*this, nullptr);
        }
    }
    void cancel() override { ++cancels; }

    // The scan last requested ends with `root`.
    void complete(VolumeSystemItemPtr root)
    {
        // A failing ASSERT leaves only this helper, not the calling test, which goes on with the
        // failure recorded.
        ASSERT_FALSE(calls.empty());
        if (auto l = calls.back().listener.lock())
            l->completedScanItem(*this, std::move(root));
    }
    void deliver(const std::vector<FileSystemItemPtr>& batch)
    {
        ASSERT_FALSE(calls.empty());
        if (auto l = calls.back().listener.lock())
            l->foundFiles(batch);
    }
    Paths scannedPaths() const
    {
        Paths out;
        for (const auto& c : calls)
            out.push_back(c.path);
        return out;
    }

    std::vector<Call> calls;
    std::set<std::string> refusePaths;
    int cancels = 0;
};

// The tag lets Recorder, which is handed just the base type, tell by dynamic_cast which result
// reached it, for example "all" or "partial".
struct FakeResult final : DuplicatesSearchResult {
    explicit FakeResult(std::string tagValue) : tag(std::move(tagValue)) {}
    std::string tag;
};

class FakeDuplicatesSearcher final : public DuplicatesSearcher {
public:
    void addItems(std::vector<FileSystemItemPtr> items,
                  std::shared_ptr<const filetree::FileSystemItemAcceptabilityChecker> checker) override
    {
        batches.push_back(std::move(items));
        checkers.push_back(std::move(checker));
    }
    // Records the request and nothing more. The search stays open until a test calls finish() or a
    // stop leads to cancel().
    void start(std::weak_ptr<DuplicatesSearcherListener> l) override
    {
        ++starts;
        listener = std::move(l);
    }
    void cancel() override
    {
        ++cancels;
        // Like the real searcher: a cancel reports what it has and the end,
        // also when it has reported them before.
        if (reportOnCancel)
            finish(std::make_shared<FakeResult>("partial"));
    }

    void progress(ItemsProcessStateData data)
    {
        if (auto l = listener.lock())
            l->searcherDidUpdateProgress(*this, data);
    }
    void finish(std::shared_ptr<DuplicatesSearchResult> result)
    {
        if (auto l = listener.lock()) {
            l->searcherDidCollectResult(*this, std::move(result));
            l->searcherDidFinish(*this, true);
        }
    }

    std::vector<std::vector<FileSystemItemPtr>> batches;
    std::vector<std::shared_ptr<const filetree::FileSystemItemAcceptabilityChecker>> checkers;
    std::weak_ptr<DuplicatesSearcherListener> listener;
    int starts = 0;
    int cancels = 0;
    bool reportOnCancel = true;
};

// Hands out the same two fakes on each call, so a test can reach the objects the driver works
// with. minSizes gains one entry per searcher requested.
class FakeServices final : public ScanDriverServicesFactory {
public:
    std::shared_ptr<filetree::FileScanner> makeFileScanner() override { return scanner; }
    std::shared_ptr<DuplicatesSearcher> makeDuplicatesSearcher(std::int64_t minLogicalFileSize) override
    {
        minSizes.push_back(minLogicalFileSize);
        return searcher;
    }
    std::shared_ptr<FakeFileScanner> scanner = std::make_shared<FakeFileScanner>();
    std::shared_ptr<FakeDuplicatesSearcher> searcher = std::make_shared<FakeDuplicatesSearcher>();
    std::vector<std::int64_t> minSizes;
};

// ---- recording listeners

struct Event {
    std::string what;  // "start", "folder <root path or none>", "folders", "duplicates <tag>", "finish <bool>"
    foundation::TimePoint at;
    // Kept for comparing identity; a strong pointer here would prolong the driver's life and spoil
    // the lifetime test.
    const FullScanLogicModel* driver;
};

class Recorder final : public FullScanLogicModelListener {
public:
    explicit Recorder(std::shared_ptr<foundation::Clock> clockValue) : clock(std::move(clockValue)) {}

    void scanDidStart(const std::shared_ptr<FullScanLogicModel>& driver) override
    {
        // Takes ownership the way the driver's owner would. After the start report this can be the
        // only strong reference left.
        adopted = driver;
        add("start", driver);
    }
    void scanDidCompleteFolder(const std::shared_ptr<FullScanLogicModel>& driver, FileSystemItemPtr root) override
    {
        add("folder " + (root ? root->path() : std::string("none")), driver);
    }
    void scanDidFinishFolders(const std::shared_ptr<FullScanLogicModel>& driver) override { add("folders", driver); }
    void scanDidFindDuplicates(const std::shared_ptr<FullScanLogicModel>& driver,
                               std::shared_ptr<DuplicatesSearchResult> result) override
    {
        auto* fake = dynamic_cast<FakeResult*>(result.get());
        add("duplicates " + (fake ? fake->tag : std::string("?")), driver);
    }
    void scanDidFinish(const std::shared_ptr<FullScanLogicModel>& driver, bool afterDuplicateSearch) override
    {
        add(afterDuplicateSearch ? "finish true" : "finish false", driver);
    }

    std::vector<std::string> names() const
    {
        std::lock_guard lock(mutex);
        std::vector<std::string> out;
        for (const auto& e : events)
            out.push_back(e.what);
        return out;
    }
    std::vector<Event> snapshot() const
    {
        std::lock_guard lock(mutex);
        return events;
    }

    std::shared_ptr<foundation::Clock> clock;
    std::shared_ptr<FullScanLogicModel> adopted;
    mutable std::mutex mutex;
    std::vector<Event> events;
    std::promise<void> finished;
    // A promise can be set once, and a second set_value() throws. The exchange lets just the first
    // finish event through, even if another one is reported.
    std::atomic<bool> finishedSet{false};

private:
    void add(std::string what, const std::shared_ptr<FullScanLogicModel>& driver)
    {
        // Matches a prefix, so "finish true" and "finish false" both count while "folders"
        // doesn't. It has to be worked out before the text is moved into the event.
        const bool end = what.rfind("finish", 0) == 0;
        {
            std::lock_guard lock(mutex);
            events.push_back({std::move(what), clock->now(), driver.get()});
        }
        // Set after the event is stored and with the mutex released, so a thread woken by the
        // future finds the finish already in names().
        if (end && !finishedSet.exchange(true))
            finished.set_value();
    }
};

// Collects progress under a mutex, because reports can arrive on a queue thread while the test
// reads. snapshot() returns a copy, which later reports don't touch.
class ProgressRecorder final : public RawScanProgressListener {
public:
    void rawScanProgressDidChange(const RawScanProgressInfo& info) override
    {
        std::lock_guard lock(mutex);
        infos.push_back(info);
    }
    std::vector<RawScanProgressInfo> snapshot() const
    {
        std::lock_guard lock(mutex);
        return infos;
    }
    mutable std::mutex mutex;
    std::vector<RawScanProgressInfo> infos;
};

// Answers each query as if access were open and the volume local. The grant request never calls
// its callback.
class StubAccessController final : public filetree::FileSystemAccessController {
public:
    bool isDirectoryAccessibleWithPath(const std::string&) const override { return true; }
    bool isContentAccessibleOf(const std::string&) const override { return true; }
    bool isFromRemoteVolume(const std::string&) const override { return false; }
    bool fileExistsAt(const std::string&) const override { return true; }
    bool isHomeFolderAccessible() const override { return true; }
    void grantAccessToHomeFolderWithWindow(platform::WindowRef, std::function<void(bool)>) override {}
};

std::vector<FileSystemItemPtr> filesIn(const VolumeSystemItemPtr& root, int count)
{
    std::vector<FileSystemItemPtr> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(FileSystemItem::create("f" + std::to_string(i), root.get(), true, 4096, 0, false, 4000));
    }
    return out;
}

// ---- fixture: the driver on a manual queue with a fake clock

struct FullScanLogicModelTest : ::testing::Test {
    // The order of these members matters: the driver is built from the queue, the clock and the
    // services, and the two references below are bound to objects that services owns.
    std::shared_ptr<foundation::ManualExecutor> queue = std::make_shared<foundation::ManualExecutor>();
    std::shared_ptr<foundation::FakeClock> clock = queue->clock();
    FakeServices services;
    FakeFileScanner& scanner = *services.scanner;
    FakeDuplicatesSearcher& searcher = *services.searcher;
    std::shared_ptr<FullScanLogicModel> driver = FullScanLogicModel::create(nullptr, 34816, services, queue, clock);
    std::shared_ptr<Recorder> listener = std::make_shared<Recorder>(clock);
    std::shared_ptr<ProgressRecorder> progress = std::make_shared<ProgressRecorder>();
    std::shared_ptr<filetree::FileSystemItemAcceptabilityCheckerImpl> checker =
        std::make_shared<filetree::FileSystemItemAcceptabilityCheckerImpl>();
    // Equals the start time as long as a test doesn't move the clock before calling start();
    // finishedAfterStart() relies on that.
    foundation::TimePoint t0 = clock->now();

    void SetUp() override { driver->setModelListener(listener); }

    // Queues the scan but runs none of it; a test has to call run() before it looks at events,
    // scanner calls or the state.
    void start(Paths paths, bool searchDuplicates, std::optional<std::string> description = "Searching for downloads",
               std::optional<Paths> chosen = Paths{"/home/me"})
    {
        driver->start(progress, std::move(paths), std::move(chosen), searchDuplicates, std::move(description), checker);
    }
    void run() { queue->runUntilIdle(); }
    std::vector<std::string> events() const { return listener->names(); }
    // Measures up to the last event, whatever it is, so it gives the finish time only when the
    // finish came last. Without events it returns the largest duration, which matches none of the
    // expected values.
    foundation::Duration finishedAfterStart() const
    {
        auto all = listener->snapshot();
        return all.empty() ? foundation::Duration::max() : all.back().at - t0;
    }
};

TEST_F(FullScanLogicModelTest, ScansPathsOneAtATimeInOrderAndCountsARefusedPathAsDone)
{
    // The fake reports a null root for this path from inside scan(), so the test also covers a
    // completion that arrives before scan() has returned to the driver.
    scanner.refusePaths = {"/b"};
    start({"/a", "/b", "/c"}, true);
    run();
    EXPECT_EQ(events(), (std::vector<std::string>{"start"}));
    ASSERT_EQ(scanner.scannedPaths(), (Paths{"/a"}));  // the next waits for this one
    EXPECT_EQ(scanner.calls[0].scanFolders, (std::optional<Paths>{Paths{"/home/me"}}));
    EXPECT_EQ(scanner.calls[0].listener.lock().get(), driver.get());
    EXPECT_EQ(driver->state(), State::scanFolders);

    scanner.complete(VolumeSystemItem::create("/a", 0, 0));
    run();  // "/b" is refused at once, "/c" follows
    ASSERT_EQ(scanner.scannedPaths(), (Paths{"/a", "/b", "/c"}));
    EXPECT_EQ(searcher.starts, 0);
    scanner.complete(VolumeSystemItem::create("/c", 0, 0));
    run();

    EXPECT_EQ(events(), (std::vector<std::string>{"start", "folder /a", "folder none", "folder /c", "folders"}));
    EXPECT_EQ(searcher.starts, 1);
    EXPECT_EQ(searcher.listener.lock().get(), driver.get());
    EXPECT_EQ(driver->state(), State::searchDuplicates);

    searcher.finish(std::make_shared<FakeResult>("all"));
    run();
    EXPECT_EQ(events(),
              (std::vector<std::string>{"start", "folder /a", "folder none", "folder /c", "folders", "duplicates all",
                                        "finish true"}));
    EXPECT_EQ(driver->state(), State::finishScan);
    for (const auto& e : listener->snapshot())
        EXPECT_EQ(e.driver, driver.get());
}

TEST_F(FullScanLogicModelTest, ConstructionTakesItsServicesOnceWithTheMinimumSize)
{
    // One entry although nothing has been started: the searcher is requested during create(), not
    // per scan.
    EXPECT_EQ(services.minSizes, (std::vector<std::int64_t>{34816}));
    auto access = std::make_shared<StubAccessController>();
    FakeServices other;
    auto withAccess = FullScanLogicModel::create(access, 0, other, queue, clock);
    EXPECT_EQ(other.minSizes, (std::vector<std::int64_t>{0}));
    EXPECT_EQ(withAccess->accessController(), access);
    EXPECT_EQ(withAccess->state(), State::none);
}

TEST_F(FullScanLogicModelTest, BatchesReachTheSearcherOnTheCallingThreadAndReportFolderProgress)
{
    start({"/a"}, true);
    run();
    auto root = VolumeSystemItem::create("/a", 0, 0);
    // The clock moves after the start has run, so 2500 ms have to appear as 2.5 seconds since the
    // start.
    clock->advance(2500ms);
    scanner.deliver(filesIn(root, 3));
    // Handed over before the driver's queue has run anything.
    ASSERT_EQ(searcher.batches.size(), 1u);
    EXPECT_EQ(searcher.batches[0].size(), 3u);
    EXPECT_EQ(searcher.checkers[0], checker);
    EXPECT_TRUE(progress->snapshot().empty());

    run();
    auto infos = progress->snapshot();
    ASSERT_EQ(infos.size(), 1u);
    auto* folder = std::get_if<RawScanProgressInfo::ScanningFolder>(&infos[0].value());
    ASSERT_NE(folder, nullptr);
    EXPECT_DOUBLE_EQ(folder->data.timeSinceStart, 2.5);
    EXPECT_EQ(folder->data.description, "Searching for downloads");
}

TEST_F(FullScanLogicModelTest, FolderProgressWithoutDescriptionSendsEmptyText)
{
    start({"/a"}, true, std::nullopt, std::nullopt);
    run();
    EXPECT_FALSE(scanner.calls[0].scanFolders.has_value());
    scanner.deliver(filesIn(VolumeSystemItem::create("/a", 0, 0), 1));
    run();
    auto infos = progress->snapshot();
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(std::get<RawScanProgressInfo::ScanningFolder>(infos[0].value()).data.description, "");
}

TEST_F(FullScanLogicModelTest, WithTheSearchOffNoBatchReachesTheSearcherAndTheEndIsImmediate)
{
    start({"/a"}, false);
    run();
    // With 200 ms on the clock, an end held back to one second and an end stamped with the start
    // time would both show.
    clock->advance(200ms);
    scanner.deliver(filesIn(VolumeSystemItem::create("/a", 0, 0), 5));
    scanner.complete(VolumeSystemItem::create("/a", 0, 0));
    run();
    EXPECT_TRUE(searcher.batches.empty());
    EXPECT_EQ(progress->snapshot().size(), 1u);  // the folder progress still goes out
    EXPECT_EQ(searcher.starts, 0);
    EXPECT_EQ(events(), (std::vector<std::string>{"start", "folder /a", "folders", "finish false"}));
    EXPECT_EQ(finishedAfterStart(), foundation::Duration(200ms));  // no one-second minimum
    EXPECT_EQ(driver->state(), State::finishScan);
}

TEST_F(FullScanLogicModelTest, EmptyPathListWithoutSearchFinishesAtOnce)
{
    start({}, false);
    run();
    EXPECT_TRUE(scanner.calls.empty());
    EXPECT_EQ(events(), (std::vector<std::string>{"start", "folders", "finish false"}));
    EXPECT_EQ(finishedAfterStart(), foundation::Duration::zero());
    EXPECT_EQ(searcher.starts, 0);
}

TEST_F(FullScanLogicModelTest, EmptyPathListWithSearchGoesStraightToTheSearch)
{
    start({}, true);
    run();
    EXPECT_TRUE(scanner.calls.empty());
    EXPECT_EQ(events(), (std::vector<std::string>{"start", "folders"}));
    EXPECT_EQ(searcher.starts, 1);
    EXPECT_EQ(driver->state(), State::searchDuplicates);
}

// When the search reports its end, measured from start (the clock may have
// been set back), and when scanDidFinish(true) is then reported.
TEST(FullScanLogicModelMinimumTest, SearchEndIsReportedNoSoonerThanOneSecondAfterStart)
{
    // Both times count from the start. In the first row the search ends at 300 ms, its result is
    // passed on at 300 ms, and the finish waits another 700 ms. An elapsed time of zero or below
    // gets no wait, so the rows 0 ms and -500 ms report at once, as do those of a second or more.
    struct Case {
        const char* name;
        foundation::Duration searchEndsAt;
        foundation::Duration reportedAt;
    };
    const Case cases[] = {
        {"early end waits out the second", 300ms, 1000ms},
        {"just before the second", 999ms, 1000ms},
        {"exactly one second", 1000ms, 1000ms},
        {"later than a second", 1500ms, 1500ms},
        {"no time elapsed", 0ms, 0ms},
        {"clock set back", -500ms, -500ms},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A driver takes one scan in its life, so each row gets its own driver, queue and clock.
        auto queue = std::make_shared<foundation::ManualExecutor>();
        auto clock = queue->clock();
        FakeServices services;
        auto driver = FullScanLogicModel::create(nullptr, 0, services, queue, clock);
        auto listener = std::make_shared<Recorder>(clock);
        driver->setModelListener(listener);
        const auto t0 = clock->now();

        driver->start({}, {}, std::nullopt, true, std::nullopt, nullptr);
        queue->runUntilIdle();
        clock->set(t0 + c.searchEndsAt);
        services.searcher->finish(std::make_shared<FakeResult>("r"));
        queue->runUntilIdle();

        auto all = listener->snapshot();
        ASSERT_EQ(all.size(), 4u);
        EXPECT_EQ(all[2].what, "duplicates r");
        EXPECT_EQ(all[2].at - t0, c.searchEndsAt);  // the result is passed on at once
        EXPECT_EQ(all[3].what, "finish true");
        EXPECT_EQ(all[3].at - t0, c.reportedAt);
    }
}

TEST_F(FullScanLogicModelTest, SearchProgressPassesOnUnchangedAndForeignOrRefusalReportsAreDropped)
{
    start({}, true);
    run();
    searcher.progress(ItemsProcessStateData(3, 10));

    // Of the same type as the driver's own searcher, so only the identity of the sender can set
    // its reports apart. Had they been accepted, "duplicates foreign" and a finish would be among
    // the events.
    FakeDuplicatesSearcher foreign;
    driver->searcherDidUpdateProgress(foreign, ItemsProcessStateData(1, 1));
    driver->searcherDidCollectResult(foreign, std::make_shared<FakeResult>("foreign"));
    driver->searcherDidFinish(foreign, true);
    driver->searcherDidFinish(searcher, false);  // a refused second start: nothing
    run();

    auto infos = progress->snapshot();
    ASSERT_EQ(infos.size(), 1u);
    auto* dup = std::get_if<RawScanProgressInfo::SearchingDuplicates>(&infos[0].value());
    ASSERT_NE(dup, nullptr);
    EXPECT_EQ(dup->data, ItemsProcessStateData(3, 10));
    EXPECT_EQ(events(), (std::vector<std::string>{"start", "folders"}));
    EXPECT_EQ(driver->state(), State::searchDuplicates);
}

TEST_F(FullScanLogicModelTest, CompletionOfAForeignScannerIsDropped)
{
    start({"/a", "/b"}, false);
    run();
    FakeFileScanner foreign;
    // If this counted, the driver would take "/a" as done and ask for "/b".
    driver->completedScanItem(foreign, VolumeSystemItem::create("/x", 0, 0));
    run();
    EXPECT_EQ(events(), (std::vector<std::string>{"start"}));
    EXPECT_EQ(scanner.scannedPaths(), (Paths{"/a"}));
}

TEST_F(FullScanLogicModelTest, StopDuringFolderPhaseCompletesCurrentFolderAndSkipsTheRestAndTheSearch)
{
    start({"/a", "/b", "/c"}, true);
    run();
    // The driver asks the scanner to cancel and then waits for its completion. The fake's cancel()
    // just counts, so the scan stays open until the test completes it below.
    driver->stop();
    run();
    EXPECT_EQ(scanner.cancels, 1);
    EXPECT_EQ(events(), (std::vector<std::string>{"start"}));  // the stop itself reports nothing

    auto partial = VolumeSystemItem::create("/a", 0, 0);
    scanner.complete(partial);
    run();
    EXPECT_EQ(scanner.scannedPaths(), (Paths{"/a"}));
    EXPECT_EQ(events(), (std::vector<std::string>{"start", "folder /a", "folders", "finish false"}));
    EXPECT_EQ(searcher.starts, 0);
    // The search had not begun, so there is nothing to cancel, and the one-second minimum doesn't
    // apply to an end without a search.
    EXPECT_EQ(searcher.cancels, 0);
    EXPECT_EQ(finishedAfterStart(), foundation::Duration::zero());
}

TEST_F(FullScanLogicModelTest, StopQueuedBetweenStartAndItsStartReportRunsAfterTheStart)
{
    start({"/a", "/b"}, true);
    // Start and stop run on the queue in the order they were called. The start gets as far as
    // asking for "/a" before the stop cancels it, which is why one scan and one cancel are
    // expected.
    driver->stop();  // nothing of start has run yet
    EXPECT_EQ(driver->state(), State::none);
    run();
    EXPECT_EQ(events(), (std::vector<std::string>{"start"}));
    EXPECT_EQ(scanner.scannedPaths(), (Paths{"/a"}));
    EXPECT_EQ(scanner.cancels, 1);

    scanner.complete(VolumeSystemItem::create("/a", 0, 0));
    run();
    EXPECT_EQ(events(), (std::vector<std::string>{"start", "folder /a", "folders", "finish false"}));
    EXPECT_EQ(scanner.scannedPaths(), (Paths{"/a"}));
}

TEST_F(FullScanLogicModelTest, StopDuringSearchDeliversPartialResultThenFinishAfterTheMinimum)
{
    start({}, true);
    run();
    clock->advance(100ms);
    // The fake searcher answers the cancel with its partial result and its end at 100 ms; the
    // finish then waits 900 ms more to reach one second.
    driver->stop();
    run();
    EXPECT_EQ(searcher.cancels, 1);
    EXPECT_EQ(scanner.cancels, 0);
    EXPECT_EQ(events(), (std::vector<std::string>{"start", "folders", "duplicates partial", "finish true"}));
    EXPECT_EQ(finishedAfterStart(), foundation::Duration(1s));
}

// The search ends on its own while a stop is on its way: the cancel makes the
// searcher report its result and end once more. The scan ends only once.
TEST_F(FullScanLogicModelTest, StopCrossingTheSearchEndReportsTheEndOnlyOnce)
{
    start({}, true);
    run();
    clock->advance(2s);
    // Queue order decides here. The stop runs first and makes the searcher report again, but those
    // reports line up behind the ones queued by the next line, so "all" ends the scan and
    // "partial" comes too late.
    driver->stop();
    searcher.finish(std::make_shared<FakeResult>("all"));  // already on its way
    run();
    EXPECT_EQ(searcher.cancels, 1);
    EXPECT_EQ(events(), (std::vector<std::string>{"start", "folders", "duplicates all", "finish true"}));
    EXPECT_EQ(driver->state(), State::finishScan);
}

TEST_F(FullScanLogicModelTest, StopBeforeStartOrAfterTheEndAndASecondStartChangeNothing)
{
    driver->stop();
    run();
    EXPECT_EQ(driver->state(), State::none);
    EXPECT_TRUE(events().empty());

    start({"/a"}, false);
    // Differs from the first start in paths and search, so if its values were taken up, the
    // scanned paths or the events would show it.
    start({"/b", "/c"}, true);  // ignored
    run();
    EXPECT_EQ(scanner.scannedPaths(), (Paths{"/a"}));
    EXPECT_EQ(scanner.cancels, 0);
    scanner.complete(VolumeSystemItem::create("/a", 0, 0));
    run();
    EXPECT_EQ(events(), (std::vector<std::string>{"start", "folder /a", "folders", "finish false"}));

    driver->stop();
    start({"/d"}, true);
    run();
    EXPECT_EQ(scanner.cancels, 0);
    EXPECT_EQ(searcher.cancels, 0);
    EXPECT_EQ(scanner.scannedPaths(), (Paths{"/a"}));
    EXPECT_EQ(events().size(), 4u);
    EXPECT_EQ(driver->state(), State::finishScan);
}

TEST_F(FullScanLogicModelTest, StartKeepsTheDriverAliveUntilItsOwnerHasHeardTheStart)
{
    std::weak_ptr<FullScanLogicModel> weak = driver;
    start({"/a"}, false);
    // From here the queued start must keep the driver alive. After run() that work is gone, and
    // the reference taken by Recorder in scanDidStart() is what holds it.
    driver.reset();
    run();
    ASSERT_FALSE(weak.expired());
    EXPECT_EQ(listener->adopted, weak.lock());
    EXPECT_EQ(events(), (std::vector<std::string>{"start"}));
    listener->adopted.reset();
    // Expiry right after the reset shows that neither the scanner fake nor the queue owns the
    // driver; a strong reference in either would keep a dropped scan alive.
    EXPECT_TRUE(weak.expired());
    // A late completion of its scanner finds nobody to tell.
    scanner.complete(VolumeSystemItem::create("/a", 0, 0));
    run();
    EXPECT_EQ(events(), (std::vector<std::string>{"start"}));
}

TEST_F(FullScanLogicModelTest, GoneListenersMissTheirReportsButTheScanGoesOn)
{
    // Clears the listener while Recorder itself lives on, so the empty event list at the end shows
    // that nothing was sent to it. The progress pointer handed to start() is null as well.
    driver->setModelListener({});
    progress.reset();
    start({"/a", "/b"}, true);
    run();
    scanner.deliver(filesIn(VolumeSystemItem::create("/a", 0, 0), 2));
    scanner.complete(VolumeSystemItem::create("/a", 0, 0));
    run();
    scanner.complete(VolumeSystemItem::create("/b", 0, 0));
    run();
    EXPECT_EQ(scanner.scannedPaths(), (Paths{"/a", "/b"}));
    EXPECT_EQ(searcher.starts, 1);
    searcher.finish(std::make_shared<FakeResult>("r"));
    run();
    EXPECT_EQ(driver->state(), State::finishScan);
    EXPECT_TRUE(events().empty());
}

// ---- real threads: a scanner that reports batches from several workers at
// once and its completion from yet another thread, on a real serial queue.

class ThreadedFakeScanner final : public filetree::FileScanner {
public:
    // Per scanned path this makes 4 workers x 25 batches x 30 files = 3000 items, with the workers
    // calling the listener at the same time.
    static constexpr int kWorkers = 4;
    static constexpr int kBatchesPerWorker = 25;
    static constexpr int kBatchSize = 30;

    // Destroying a joinable std::thread ends the program, and the controllers use this object, so
    // they are joined before its members go.
    ~ThreadedFakeScanner() override
    {
        for (auto& t : controllers)
            t.join();
    }
    void scan(const std::string& folderPath, std::weak_ptr<filetree::FileScannerListener> listener,
              const std::optional<Paths>&) override
    {
        // scan() runs on the driver's queue while the test thread later reads the order, hence the
        // lock. The work goes to a new thread so that scan() returns without holding up the queue.
        std::lock_guard lock(mutex);
        order.push_back(folderPath);
        controllers.emplace_back([this, folderPath, listener] {
            auto root = VolumeSystemItem::create(folderPath, 0, 0);
            auto batch = filesIn(root, kBatchSize);
            std::vector<std::thread> workers;
            for (int w = 0; w < kWorkers; ++w) {
                // Each worker has its own copy of the batch vector, while the items behind the
                // pointers are shared. The listener stays weak, so a driver already gone is
                // skipped.
                workers.emplace_back([listener, batch] {
                    for (int b = 0; b < kBatchesPerWorker; ++b) {
                        if (auto l = listener.lock())
                            l->foundFiles(batch);
                    }
                });
            }
            // The workers must end before the completion is sent, or a batch could reach the
            // driver after its folder was reported as done.
            for (auto& t : workers)
                t.join();
            if (auto l = listener.lock())
                l->completedScanItem(*this, root);
        });
    }
    void cancel() override {}

    std::mutex mutex;
    Paths order;
    std::vector<std::thread> controllers;
};

// Runs the search on a thread of its own and moves the fake clock from there. addItems() only
// counts, with an atomic because several scanner threads call it at once.
class ThreadedFakeSearcher final : public DuplicatesSearcher {
public:
    explicit ThreadedFakeSearcher(std::shared_ptr<foundation::FakeClock> clockValue) : clock(std::move(clockValue)) {}
    ~ThreadedFakeSearcher() override
    {
        if (worker.joinable())
            worker.join();
    }
    void addItems(std::vector<FileSystemItemPtr> items,
                  std::shared_ptr<const filetree::FileSystemItemAcceptabilityChecker>) override
    {
        added.fetch_add(items.size());
    }
    void start(std::weak_ptr<DuplicatesSearcherListener> listener) override
    {
        worker = std::thread([this, listener] {
            // Held for the whole run, so the driver can't be destroyed between the three reports.
            auto l = listener.lock();
            if (!l)
                return;
            l->searcherDidUpdateProgress(*this, ItemsProcessStateData(0, 2));
            // Puts the end of the search at 300 ms, inside the one-second minimum, so the finish
            // has to wait in this test too.
            clock->advance(300ms);
            l->searcherDidCollectResult(*this, std::make_shared<FakeResult>("threaded"));
            l->searcherDidFinish(*this, true);
        });
    }
    void cancel() override {}

    std::shared_ptr<foundation::FakeClock> clock;
    std::atomic<std::size_t> added{0};
    std::thread worker;
};

class ThreadedServices final : public ScanDriverServicesFactory {
public:
    // The searcher has to share the driver's clock, or the time it adds wouldn't count towards the
    // minimum.
    explicit ThreadedServices(std::shared_ptr<foundation::FakeClock> clock)
        : searcher(std::make_shared<ThreadedFakeSearcher>(std::move(clock)))
    {}
    std::shared_ptr<filetree::FileScanner> makeFileScanner() override { return scanner; }
    std::shared_ptr<DuplicatesSearcher> makeDuplicatesSearcher(std::int64_t) override { return searcher; }
    std::shared_ptr<ThreadedFakeScanner> scanner = std::make_shared<ThreadedFakeScanner>();
    std::shared_ptr<ThreadedFakeSearcher> searcher;
};

TEST(FullScanLogicModelThreadTest, ConcurrentBatchesFromSeveralThreadsOnARealQueue)
{
    auto clock = std::make_shared<foundation::FakeClock>();
    auto queue = std::make_shared<foundation::SerialQueue>(FullScanLogicModel::kQueueLabel);
    ThreadedServices services(clock);
    auto driver = FullScanLogicModel::create(nullptr, 0, services, queue, clock);
    auto listener = std::make_shared<Recorder>(clock);
    auto progress = std::make_shared<ProgressRecorder>();
    auto checker = std::make_shared<filetree::FileSystemItemAcceptabilityCheckerImpl>();
    driver->setModelListener(listener);
    const auto t0 = clock->now();
    auto done = listener->finished.get_future();

    driver->start(progress, {"/a", "/b", "/c"}, Paths{"/a"}, true, "Searching", checker);
    // Read from this thread while the queue writes it.
    while (done.wait_for(0s) != std::future_status::ready) {
        (void)FullScanLogicModel::isScanning(driver->state());
        std::this_thread::yield();
    }

    EXPECT_EQ(listener->names(),
              (std::vector<std::string>{"start", "folder /a", "folder /b", "folder /c", "folders",
                                        "duplicates threaded", "finish true"}));
    // Time here is the fake clock's: 300 ms added by the searcher plus a wait of 700 ms.
    EXPECT_EQ(listener->snapshot().back().at - t0, foundation::Duration(1s));
    EXPECT_EQ(driver->state(), State::finishScan);
    {
        std::lock_guard lock(services.scanner->mutex);
        EXPECT_EQ(services.scanner->order, (Paths{"/a", "/b", "/c"}));
    }
    // 3 paths x 4 workers x 25 batches = 300 batches, so 300 x 30 = 9000 items must have reached
    // the searcher. A lower count would mean that a batch was lost between threads.
    constexpr std::size_t batches = 3 * ThreadedFakeScanner::kWorkers * ThreadedFakeScanner::kBatchesPerWorker;
    EXPECT_EQ(services.searcher->added.load(), batches * ThreadedFakeScanner::kBatchSize);
    // Every batch's folder progress has run before the queue reached the end
    // of the folders, plus one report of the search.
    queue->sync([] {});
    // The empty sync() waits for the work queued before it, so the list is complete when it is
    // read: 300 folder reports and 1 from the search give 301.
    EXPECT_EQ(progress->snapshot().size(), batches + 1);
}

}  // namespace
}  // namespace tdl::model
