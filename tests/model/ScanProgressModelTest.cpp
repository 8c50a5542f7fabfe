/*
 * Drives the scan progress model through whole and partial scans and checks the values, texts and
 * notifications that come out. In the fixture a fake clock and one hand-driven queue replace all
 * threads, so a listener sees new states only when a test advances the queue. Tests start a scan,
 * report steps, run the queue and then read the recorded states. The last test repeats the flow
 * with real queues and threads.
 */
#include "model/progress/ScanProgressModel.h"

#include "foundation/ManualExecutor.h"
#include "foundation/SerialQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

namespace tdl::model {
namespace {

using namespace std::chrono_literals;
using CT = ComputationType;

// Takes the lock because the threaded test is notified from another thread. The fixture tests read
// the list without it, since their queue runs on the test's own thread.
class StateRecorder final : public ScanProgressListener {
public:
    void scanProgressDidChange(const ScanProgressState& state) override
    {
        std::lock_guard lock(mutex);
        states.push_back(state);
        changed.notify_all();
    }
    std::vector<ScanProgressState> snapshot()
    {
        std::lock_guard lock(mutex);
        return states;
    }
    // Public because the threaded test locks it for its wait on the condition variable, which
    // guards the same list.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<ScanProgressState> states;
};

const std::vector<DisplayElement> allCategories(allDisplayElements.begin(), allDisplayElements.end());

struct ScanProgressModelTest : ::testing::Test {
    // Shared by the queue and the model, so advancing the queue also moves the time the model
    // reads. It must stay declared before both, as they are built from it.
    std::shared_ptr<foundation::FakeClock> clock = std::make_shared<foundation::FakeClock>();
    // One manual queue serves all four roles; it runs everything in time order.
    std::shared_ptr<foundation::ManualExecutor> queue = std::make_shared<foundation::ManualExecutor>(clock);
    std::shared_ptr<ScanProgressModel> model = ScanProgressModel::create({queue, queue, queue, queue}, clock);
    std::shared_ptr<StateRecorder> listener = std::make_shared<StateRecorder>();

    void SetUp() override { model->setScanProgressListener(listener); }
    // The default of one second is well past the tenth of a second within which reports are folded
    // together, so a plain run delivers what is waiting.
    void run(std::chrono::milliseconds d = 1s) { queue->advanceBy(d); }
    // The computation must belong to the current scan: the model returns null for one that is not
    // enabled, and this dereferences the result unchecked.
    double shown(CT type) { return model->computation(type)->progress().value(); }
};

TEST_F(ScanProgressModelTest, FolderPhaseMovesByCompletedScanPaths)
{
    model->startScan({"/a", "/b", "/c"}, {DisplayElement::downloads});
    run(10s);
    // No path is done yet, so time alone has moved the value, and it is still below the first
    // path's share of 1/3.
    EXPECT_GT(shown(CT::scanDirectories()), 0.0);
    EXPECT_LT(shown(CT::scanDirectories()), 1.0 / 3);
    model->folderScanned("/a");
    EXPECT_DOUBLE_EQ(shown(CT::scanDirectories()), 1.0 / 3);
    // Even ten times the earlier wait does not take the value past 2/3, the mark for two completed
    // paths.
    run(100s);
    EXPECT_GT(shown(CT::scanDirectories()), 1.0 / 3);
    EXPECT_LT(shown(CT::scanDirectories()), 2.0 / 3);
    model->folderScanned("/b");
    model->folderScanned("/c");
    EXPECT_EQ(shown(CT::scanDirectories()), 1.0);
    run(10s);
    EXPECT_EQ(shown(CT::scanDirectories()), 1.0) << "no maximum left after the last path";
}

TEST_F(ScanProgressModelTest, NoScanPathsMovesOnlyWhenTheFolderPhaseEnds)
{
    // With no paths there are no shares to move through, so ten seconds leave the value at 0 until
    // the folder phase is declared finished.
    model->startScan({}, {});
    run(10s);
    EXPECT_EQ(shown(CT::scanDirectories()), 0.0);
    model->foldersScanFinished();
    EXPECT_TRUE(model->computation(CT::scanDirectories())->progress().isFinished());
    model->scanningDidFinish();
    run();
    ASSERT_FALSE(listener->states.empty());
    EXPECT_EQ(listener->states.back(), ScanProgressState::finished());
}

TEST_F(ScanProgressModelTest, ComputationsFollowTheEnabledCategories)
{
    model->startScan({"/a"}, {DisplayElement::duplicateFiles});
    // Walks all the types and not just the three expected ones, so a computation that should not
    // exist is caught as well as a missing one.
    for (CT type : CT::allCases()) {
        const bool expected =
            type == CT::scanDirectories() || type == CT::searchingDuplicates() || type == CT::buildingDuplicates();
        EXPECT_EQ(model->computation(type) != nullptr, expected) << type.userDisplayName();
    }
    model->foldersScanFinished();
    // Only the folder phase is done, which gives about 0.352 and not 1/3: the three computations
    // carry unequal weights in the total.
    EXPECT_DOUBLE_EQ(*model->totalProgress(), 22.182 / 63.075);

    // Starting again without finishing the first scan replaces its computations; the last check
    // below confirms that the duplicates calculation is gone.
    model->startScan({"/a"}, {DisplayElement::sameNameFiles});
    EXPECT_NE(model->computation(CT::sameNames()), nullptr);
    EXPECT_NE(model->computation(CT::calculation(DisplayElement::sameNameFiles)), nullptr);
    EXPECT_EQ(model->computation(CT::calculation(DisplayElement::duplicateFiles)), nullptr);
}

TEST_F(ScanProgressModelTest, AWholeScanNeverGoesBackAndEndsAtExactlyOneThenFinished)
{
    model->startScan({"/home/a", "/home/b"}, allCategories);
    std::vector<std::string> texts;
    // Advances one second and notes the text on display. It reads the last state unchecked, so it
    // may be called only after a scan has started and has something to report.
    auto step = [&] {
        run();
        if (const ScanProgressInfo* info = listener->states.back().progressInfo())
            texts.push_back(info->userDisplayName);
    };
    step();
    model->rawScanProgressDidChange(RawScanProgressInfo::scanningFolder({0.5, "x"}));
    model->folderScanned("/home/a");
    step();
    model->folderScanned("/home/b");
    model->foldersScanFinished();
    // Counts from 0 to 10 inclusive, so the last report says 10 of 10 and completes the search.
    // This computation is driven by raw reports alone, without explicit start and finish calls.
    for (int i = 0; i <= 10; ++i) {
        model->rawScanProgressDidChange(RawScanProgressInfo::searchingDuplicates({i, 10}));
        step();
    }
    // Duplicates and same names are left out here because their building steps follow separately
    // below.
    for (DisplayElement e : {DisplayElement::biggestFiles, DisplayElement::downloads, DisplayElement::installerPackages,
                             DisplayElement::screenshots, DisplayElement::photosessions}) {
        model->startComputation(CT::calculation(e));
        step();
        // Two categories also report from inside their step, at 0.5 and with a descriptor, so the
        // check against going backwards covers those values too.
        if (e == DisplayElement::screenshots)
            model->removeScreenshotsModelDidUpdateProgress(0.5, std::make_shared<ProcessingProgressDescriptor>(4, 2));
        if (e == DisplayElement::photosessions)
            model->photoSessionsModelDidUpdateProgress(0.5,
                                                       std::make_shared<StaticProgressDescriptor>("Making groups"));
        step();
        model->finishComputation(CT::calculation(e));
    }
    // Brings back the text of the earlier duplicates search, which is why "Searching for duplicate
    // files" appears twice in the expected order.
    for (int i = 0; i <= 4; ++i) {
        model->rawScanProgressDidChange(RawScanProgressInfo::buildingDuplicates({i, 4}));
        step();
    }
    model->startComputation(CT::calculation(DisplayElement::sameNameFiles));
    for (int i = 0; i <= 3; ++i) {
        model->rawScanProgressDidChange(RawScanProgressInfo::buildingSameNames({i, 3}));
        step();
    }
    model->finishComputation(CT::calculation(DisplayElement::sameNameFiles));
    step();
    EXPECT_EQ(*model->totalProgress(), 1.0) << "every computation is done: the weighted mean is exactly 1";

    model->scanningDidFinish();
    run();

    const auto& states = listener->states;
    ASSERT_GE(states.size(), 3u);
    float previous = 0.0F;
    // Stops one short of the end, because the last state is finished and carries no progress info.
    for (std::size_t i = 0; i + 1 < states.size(); ++i) {
        const ScanProgressInfo* info = states[i].progressInfo();
        ASSERT_NE(info, nullptr) << "state " << i;
        EXPECT_GE(info->totalProgress, previous) << "state " << i << " went backwards";
        EXPECT_LE(info->totalProgress, 1.0F);
        previous = info->totalProgress;
    }
    // The last state before finished must already show a full bar, so the display does not jump to
    // the end from a lower value.
    EXPECT_EQ(previous, 1.0F);
    EXPECT_EQ(states.back(), ScanProgressState::finished());

    const std::vector<std::string> expectedOrder = {"Searching for files",
                                                    "Searching for duplicate files",
                                                    "Searching for large files",
                                                    "Searching for download files",
                                                    "Searching for installer packages",
                                                    "Searching for screenshot files",
                                                    "Searching for photo series files",
                                                    "Searching for duplicate files",
                                                    "Searching for same name files"};
    // Drops only repeats that directly follow each other. A text that returns after a different
    // one is kept, so the order of the steps can be compared.
    std::vector<std::string> distinct;
    for (const auto& text : texts)
        if (distinct.empty() || distinct.back() != text)
            distinct.push_back(text);
    EXPECT_EQ(distinct, expectedOrder);
}

TEST_F(ScanProgressModelTest, TextsAndDescriptionsFollowTheCurrentStep)
{
    model->startScan({"/a"}, allCategories);
    // Started while the folder phase is still running, so that two computations compete for the
    // text.
    model->startComputation(CT::calculation(DisplayElement::downloads));
    run();
    EXPECT_EQ(listener->states.back().progressInfo()->userDisplayName, "Searching for files")
        << "the folder phase wins while it runs";
    model->foldersScanFinished();
    run();
    EXPECT_EQ(listener->states.back().progressInfo()->userDisplayName, "Searching for download files");
    model->finishComputation(CT::calculation(DisplayElement::downloads));
    // No start call comes before this report; the report alone is enough to make same names the
    // step on display.
    model->rawScanProgressDidChange(RawScanProgressInfo::buildingSameNames({2, 5}));
    run();
    const ScanProgressInfo* info = listener->states.back().progressInfo();
    EXPECT_EQ(info->userDisplayName, "Searching for same name files");
    EXPECT_EQ(info->progressDescription, "Processed 2 out of 5");
}

TEST_F(ScanProgressModelTest, FolderBatchReportsChangeNothing)
{
    model->startScan({"/a"}, {});
    run();
    // Drains whatever the start left scheduled, so that any increase in the pending count below
    // must come from the three calls under test.
    queue->runUntilIdle();
    const auto count = listener->states.size();
    const auto pending = queue->pendingCount();
    const double before = shown(CT::scanDirectories());
    model->updateComputation(CT::calculation(DisplayElement::downloads), 0.9, std::nullopt, nullptr);  // no item
    // Claims a fraction of 1.0, yet the folder value must not move: it follows completed paths and
    // time, and not these batch reports.
    model->rawScanProgressDidChange(RawScanProgressInfo::scanningFolder({1.0, "x"}));
    model->finishComputation(CT::calculation(DisplayElement::duplicateFiles));
    // Checked before the queue is run again, so a notification that was merely scheduled would be
    // noticed too.
    EXPECT_EQ(queue->pendingCount(), pending) << "nothing scheduled";
    EXPECT_EQ(shown(CT::scanDirectories()), before);
    EXPECT_EQ(listener->states.size(), count);
}

TEST_F(ScanProgressModelTest, ReportsWithinATenthOfASecondAreFoldedIntoOneNotification)
{
    model->startScan({"/a"}, {DisplayElement::sameNameFiles});
    model->foldersScanFinished();
    run();
    // Taken after a full run, so notifications from the start and the folder phase are already
    // counted.
    const auto count = listener->states.size();
    model->rawScanProgressDidChange(RawScanProgressInfo::buildingSameNames({1, 4}));
    run(50ms);
    // Arrives 50 ms after the first report, inside the same tenth of a second. The single
    // notification must carry the newer 3 of 4 and not the 1 of 4 that scheduled it.
    model->rawScanProgressDidChange(RawScanProgressInfo::buildingSameNames({3, 4}));
    run(1s);
    ASSERT_EQ(listener->states.size(), count + 1);
    EXPECT_EQ(listener->states.back().progressInfo()->progressDescription, "Processed 3 out of 4");
}

TEST_F(ScanProgressModelTest, TotalAboveOneIsShownAsOne)
{
    model->startScan({"/a"}, {DisplayElement::screenshots});
    model->removeScreenshotsModelDidUpdateProgress(40.0, nullptr);
    // The folder phase is unfinished, so capping the screenshots value alone at 1 would leave the
    // mean below 1. An exact 1 shows that the excess counts in the mean and that the total is what
    // gets capped.
    EXPECT_EQ(*model->totalProgress(), 1.0);
}

TEST_F(ScanProgressModelTest, StoppedScanIsReportedFinishedOnceAndForgetsTheListener)
{
    model->startScan({"/a", "/b"}, allCategories);
    model->folderScanned("/a");
    // Called with "/b" still outstanding: a stopped scan ends in the finished state without its
    // remaining paths.
    model->finishStoppedScan();
    run();
    EXPECT_EQ(listener->states.back(), ScanProgressState::finished());
    EXPECT_EQ(model->scanProgressListener(), nullptr);
    const auto count = listener->states.size();
    // A late report, as from a worker that has not yet noticed the stop, must not reach the old
    // listener.
    model->folderScanned("/b");
    run();
    EXPECT_EQ(listener->states.size(), count);
}

TEST_F(ScanProgressModelTest, ScanEndsFinishedEvenWhenACategoryStepNeverRan)
{
    model->startScan({"/a"}, {DisplayElement::biggestFiles, DisplayElement::downloads});
    model->folderScanned("/a");
    model->foldersScanFinished();
    model->startComputation(CT::calculation(DisplayElement::biggestFiles));
    model->finishComputation(CT::calculation(DisplayElement::biggestFiles));
    // The downloads step was skipped (its operation was never queued).
    model->scanningDidFinish();
    run();
    EXPECT_EQ(listener->states.back(), ScanProgressState::finished());
    // Once the scan is finished the total has no value at all, so callers must test it before
    // dereferencing.
    EXPECT_FALSE(model->totalProgress());
}

TEST_F(ScanProgressModelTest, ReleasedModelNotifiesNobody)
{
    model->startScan({"/a"}, {});
    // Drops the test's only strong pointer before the queue has run. Work that the start scheduled
    // must neither keep the model alive nor notify the listener.
    model.reset();
    run(5s);
    EXPECT_TRUE(listener->states.empty());
}

TEST(ScanProgressModelThreadTest, ReportsFromSeveralThreadsEndInFinished)
{
    auto clock = std::make_shared<foundation::SystemClock>();
    auto queue = std::make_shared<foundation::SerialQueue>("ScanProgressModel.updateProgress");
    auto listenerQueue = std::make_shared<foundation::SerialQueue>("ScanProgressModel.listener");
    auto itemQueue = std::make_shared<foundation::SerialQueue>("items.updateProgress");
    auto itemListenerQueue = std::make_shared<foundation::SerialQueue>("items.listener");
    // Each role gets its own queue here, unlike in the fixture, so updates and listener calls can
    // overlap. The order is model updates, model listener, item updates, item listener.
    auto model = ScanProgressModel::create({queue, listenerQueue, itemQueue, itemListenerQueue}, clock);
    auto listener = std::make_shared<StateRecorder>();
    model->setScanProgressListener(listener);

    model->startScan({"/a", "/b", "/c"}, allCategories);
    {
        std::jthread driver([&] {
            for (const char* path : {"/a", "/b", "/c"})
                model->folderScanned(path);
            model->foldersScanFinished();
            for (int i = 0; i <= 200; ++i)
                model->rawScanProgressDidChange(RawScanProgressInfo::searchingDuplicates({i, 200}));
        });
        std::jthread categories([&] {
            for (DisplayElement e : allDisplayElements) {
                model->startComputation(CT::calculation(e));
                // Sent on every pass, whichever category is current, so photo session reports also
                // arrive outside that category's own start and finish.
                model->photoSessionsModelDidUpdateProgress(0.5, nullptr);
                model->finishComputation(CT::calculation(e));
            }
        });
        std::jthread reader([&] {
            // The results are thrown away: the reads are there only to run at the same time as the
            // writers.
            for (int i = 0; i < 200; ++i)
                (void)model->totalProgress();
        });
    }
    // The block above has joined its three threads, so every report was made before the scan is
    // declared finished.
    model->scanningDidFinish();
    std::unique_lock lock(listener->mutex);
    // Waits for an event, not for time: the wait ends as soon as finished
    // arrives; the bound only keeps a broken build from hanging.
    const bool finished = listener->changed.wait_for(lock, 60s, [&] {
        // The predicate is tested before the first wait, so a finished state that arrived before
        // the lock was taken is not missed. The wait releases the mutex, which lets the recorder
        // add further states.
        return !listener->states.empty() && listener->states.back() == ScanProgressState::finished();
    });
    EXPECT_TRUE(finished);
}

}  // namespace
}  // namespace tdl::model
