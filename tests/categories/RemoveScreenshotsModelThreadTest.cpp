/*
 * Runs the screenshots model over small and large trees and checks which files it lists, which
 * progress it reports and what a cancel leaves behind. The fixture builds the model on a
 * GroupsWorld with fresh settings and a recording listener. A test puts nodes below the root,
 * calls takeScanResult, and reads listed() and the reports right after it returns, so the call
 * must not come back before its worker threads are done. The listener is the state shared with
 * those threads, and its mutex guards the reports.
 */
#include "categories/flat/RemoveScreenshotsModel.h"

#include "GroupsTestWorld.h"
#include "foundation/MemorySettingsStore.h"
#include "model/progress/ProgressDescriptor.h"

#include <gtest/gtest.h>

#include <mutex>
#include <set>

namespace tdl::categories {
namespace {

using filetree::FileSystemItem;
using foundation::BlockOperation;
using testing::GroupsWorld;

// Keeps every report in the order heard (from the worker threads).
class RecordingListener final : public model::RemoveScreenshotsModelListener {
public:
    struct Report {
        double progress;
        std::string text;
    };
    void removeScreenshotsModelDidUpdateProgress(double progress,
                                                 std::shared_ptr<const model::ProgressDescriptor> descriptor) override
    {
        std::lock_guard lock(m_mutex);
        m_reports.push_back({progress, descriptor->progressDescription()});
        // The hook runs with the mutex held, so it must not call reports(), which would lock the
        // same non-recursive mutex again. Set it before the run starts, because worker threads
        // read it.
        if (onReport)
            onReport();
    }
    std::vector<Report> reports()
    {
        std::lock_guard lock(m_mutex);
        return m_reports;
    }
    std::function<void()> onReport;

private:
    std::mutex m_mutex;
    std::vector<Report> m_reports;
};

struct RemoveScreenshotsModelThreadTest : ::testing::Test {
    std::shared_ptr<foundation::MemorySettingsStore> defaults = std::make_shared<foundation::MemorySettingsStore>();
    GroupsWorld world;
    std::shared_ptr<filetree::FileSystemItemAcceptabilityCheckerImpl> checker =
        std::make_shared<filetree::FileSystemItemAcceptabilityCheckerImpl>();
    std::shared_ptr<BlockOperation> operation = std::make_shared<BlockOperation>([] {});
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
    std::shared_ptr<RemoveScreenshotsModel> model;

    void SetUp() override
    {
        // The fresh store is installed before the model is made, so standard settings read from
        // here on come from it and not from an earlier test.
        foundation::SettingsStore::setStandard(defaults);
        model = std::make_shared<RemoveScreenshotsModel>(world.factory, nullptr);
        model->setListener(listener);
        model->reset(true);
    }
    void TearDown() override
    {
        // Swaps in another empty store, so nothing this test left in its settings reaches the next
        // one.
        foundation::SettingsStore::setStandard(std::make_shared<foundation::MemorySettingsStore>());
    }
    std::set<std::string> listed()
    {
        // A set, because the tests compare which files were found and not the order in which they
        // were added.
        std::set<std::string> names;
        for (const auto& item : static_cast<GroupItem&>(*model->mainGroup()).items())
            names.insert(item->name());
        return names;
    }
};

TEST_F(RemoveScreenshotsModelThreadTest, FindsTheCapturesAmongTenFilesWithProgressInOrder)
{
    // Near misses sit beside the real captures: a .jpg with a capture's name and a .jpg with the
    // capture attribute must both stay out, so neither sign is enough without the .png ending.
    const char* names[] = {
        "Screenshot from 2024-05-01 12-30-00.png",
        "Screenshot_20240501_123000.png",
        "holiday.png",
        "Screenshot from 2024-05-01 12-30-00.jpg",
        "notes.txt",
        "marked.png",
        "marked.jpg",
        "a.png",
        "b.png",
        "Screenshot 2024-05-01 at 12.30.00.png",
    };
    for (const char* name : names)
        world.node(name, 10);
    const std::string attribute = filetree::FileSystemItemAttributes::kScreenCaptureAttributeName;
    // Not all file systems accept extended attributes. When setting them fails, marked.png is an
    // ordinary picture and isn't added to the expected names.
    const bool attributes = world.dir.setExtendedAttribute("marked.png", attribute, "1") &&
        world.dir.setExtendedAttribute("marked.jpg", attribute, "1");

    model->takeScanResult({world.root}, operation, checker);

    std::set<std::string> expected{"Screenshot from 2024-05-01 12-30-00.png", "Screenshot_20240501_123000.png",
                                   "Screenshot 2024-05-01 at 12.30.00.png"};
    if (attributes)
        expected.insert("marked.png");
    EXPECT_EQ(listed(), expected);
    EXPECT_FALSE(model->modelInfo()->isScanning());

    // Ten files are one slice: its report is the last one.
    const auto reports = listener->reports();
    ASSERT_EQ(reports.size(), 2u);
    // The slice that completes the count is announced as "Making groups" instead of "Processed 10
    // out of 10"; its progress is the same 10 / 10 * 0.8 = 0.8.
    EXPECT_DOUBLE_EQ(reports[0].progress, 0.8);
    EXPECT_EQ(reports[0].text, "Making groups");
    EXPECT_DOUBLE_EQ(reports[1].progress, 1.0);
    EXPECT_EQ(reports[1].text, "Finished");
}

TEST_F(RemoveScreenshotsModelThreadTest, ManyFilesReportOncePerSliceCountingEveryFileNeverGoingBack)
{
    // Three slices, the last one short: the counts are sums of slice sizes,
    // in whatever order the slices finish.
    const std::size_t slice = RemoveScreenshotsModel::kFilesPerProgressStep;
    const std::size_t total = 2 * slice + 300;
    // These nodes have no files on disk and no capture names, which keeps the large tree cheap and
    // the final list empty.
    for (std::size_t i = 0; i < total; ++i)
        FileSystemItem::create("f" + std::to_string(i) + ".png", world.root.get(), true, 1, 1, false, 1);
    model->takeScanResult({world.root}, operation, checker);
    const auto reports = listener->reports();
    ASSERT_EQ(reports.size(), 4u);
    // The possible counts after one or two of the three slices. The full total is missing on
    // purpose, since the slice that reaches it reports "Making groups".
    const std::set<std::size_t> sums{300, slice, slice + 300, 2 * slice};
    for (std::size_t i = 0; i < 2; ++i) {
        // "Processed " is ten characters long, so the number starts at index 10 and ends at the
        // next space: in "Processed 300 out of ..." that space is at 13, giving three digits.
        const auto space = reports[i].text.find(' ', 10);
        ASSERT_NE(space, std::string::npos) << reports[i].text;
        const std::size_t done = std::stoul(reports[i].text.substr(10, space - 10));
        EXPECT_EQ(reports[i].text, "Processed " + std::to_string(done) + " out of " + std::to_string(total));
        EXPECT_TRUE(sums.count(done)) << done;
        // Testing the files fills the first 0.8 of the bar; the rest is left for making the
        // groups.
        EXPECT_DOUBLE_EQ(reports[i].progress, static_cast<double>(done) / static_cast<double>(total) * 0.8);
    }
    for (std::size_t i = 1; i < reports.size(); ++i)
        EXPECT_GT(reports[i].progress, reports[i - 1].progress);
    EXPECT_EQ(reports[2].text, "Making groups");
    EXPECT_EQ(reports[3].text, "Finished");
    EXPECT_TRUE(listed().empty());
}

TEST_F(RemoveScreenshotsModelThreadTest, NoCandidatesGiveOnlyFinished)
{
    model->takeScanResult({world.root}, operation, checker);
    const auto reports = listener->reports();
    // With no files there is neither a count nor a "Making groups" step, yet the model must still
    // finish and stop scanning.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].text, "Finished");
    EXPECT_TRUE(listed().empty());
    EXPECT_FALSE(model->modelInfo()->isScanning());
}

TEST_F(RemoveScreenshotsModelThreadTest, ACancelDuringTheTestsAddsNothingAndSendsNoFinished)
{
    // Eight slices, at most four of them running: the first report cancels
    // those not begun.
    const std::size_t files = 8 * RemoveScreenshotsModel::kFilesPerProgressStep;
    for (std::size_t i = 0; i < files; ++i)
        FileSystemItem::create("Screenshot_20240501_1230" + std::to_string(10 + i % 50) + "-" + std::to_string(i) +
                                   ".png",
                               world.root.get(), true, 1, 1, false, 1);
    world.node("Screenshot_20240501_123000.png", 1);
    // Called on the reporting thread. The copy of the pointer keeps the operation alive for as
    // long as the hook is set.
    listener->onReport = [op = operation] { op->cancel(); };
    model->takeScanResult({world.root}, operation, checker);
    // The tree does hold a file named like a capture, so an empty list shows that the cancel threw
    // the results away.
    EXPECT_TRUE(listed().empty());
    EXPECT_FALSE(model->modelInfo()->isScanning());
    const auto reports = listener->reports();
    ASSERT_FALSE(reports.empty());
    // Slices already running may still report after the cancel, so the test sets bounds and no
    // exact number.
    EXPECT_LT(reports.size(), 8u);
    for (const auto& report : reports)
        EXPECT_NE(report.text, "Finished");

    // Without an operation (a stopped scan) nothing is searched.
    model->reset(true);
    model->takeScanResult({world.root}, nullptr, checker);
    EXPECT_TRUE(listed().empty());
    EXPECT_FALSE(model->modelInfo()->isScanning());
}

}  // namespace
}  // namespace tdl::categories
