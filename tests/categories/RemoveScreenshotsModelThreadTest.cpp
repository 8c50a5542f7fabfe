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
        foundation::SettingsStore::setStandard(defaults);
        model = std::make_shared<RemoveScreenshotsModel>(world.factory, nullptr);
        model->setListener(listener);
        model->reset(true);
    }
    void TearDown() override
    {
        foundation::SettingsStore::setStandard(std::make_shared<foundation::MemorySettingsStore>());
    }
    std::set<std::string> listed()
    {
        std::set<std::string> names;
        for (const auto& item : static_cast<GroupItem&>(*model->mainGroup()).items())
            names.insert(item->name());
        return names;
    }
};

TEST_F(RemoveScreenshotsModelThreadTest, FindsTheCapturesAmongTenFilesWithProgressInOrder)
{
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
    const bool attributes = world.dir.setExtendedAttribute("marked.png", attribute, "1") &&
        world.dir.setExtendedAttribute("marked.jpg", attribute, "1");

    model->takeScanResult({world.root}, operation, checker);

    std::set<std::string> expected{"Screenshot from 2024-05-01 12-30-00.png", "Screenshot_20240501_123000.png",
                                   "Screenshot 2024-05-01 at 12.30.00.png"};
    if (attributes)
        expected.insert("marked.png");
    EXPECT_EQ(listed(), expected);
    EXPECT_FALSE(model->modelInfo()->isScanning());

    const auto reports = listener->reports();
    ASSERT_EQ(reports.size(), 11u);
    for (int done = 1; done <= 9; ++done) {
        EXPECT_DOUBLE_EQ(reports[done - 1].progress, done / 10.0 * 0.8);
        EXPECT_EQ(reports[done - 1].text, "Processed " + std::to_string(done) + " out of 10");
    }
    EXPECT_DOUBLE_EQ(reports[9].progress, 0.8);
    EXPECT_EQ(reports[9].text, "Making groups");
    EXPECT_DOUBLE_EQ(reports[10].progress, 1.0);
    EXPECT_EQ(reports[10].text, "Finished");
}

TEST_F(RemoveScreenshotsModelThreadTest, ManyFilesOverSeveralOperationsReportEachOnceNeverGoingBack)
{
    for (int i = 0; i < 700; ++i)
        FileSystemItem::create("f" + std::to_string(i) + ".png", world.root.get(), true, 1, 1, false, 1);
    model->takeScanResult({world.root}, operation, checker);
    const auto reports = listener->reports();
    ASSERT_EQ(reports.size(), 701u);
    for (std::size_t i = 1; i < reports.size(); ++i)
        EXPECT_GT(reports[i].progress, reports[i - 1].progress);
    EXPECT_EQ(reports[698].text, "Processed 699 out of 700");
    EXPECT_TRUE(listed().empty());
}

TEST_F(RemoveScreenshotsModelThreadTest, NoCandidatesGiveOnlyFinished)
{
    model->takeScanResult({world.root}, operation, checker);
    const auto reports = listener->reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].text, "Finished");
    EXPECT_TRUE(listed().empty());
    EXPECT_FALSE(model->modelInfo()->isScanning());
}

TEST_F(RemoveScreenshotsModelThreadTest, ACancelDuringTheTestsAddsNothingAndSendsNoFinished)
{
    for (int i = 0; i < 600; ++i)
        world.node("Screenshot_20240501_1230" + std::to_string(10 + i % 50) + "-" + std::to_string(i) + ".png", 1);
    world.node("Screenshot_20240501_123000.png", 1);
    listener->onReport = [op = operation] { op->cancel(); };
    model->takeScanResult({world.root}, operation, checker);
    EXPECT_TRUE(listed().empty());
    EXPECT_FALSE(model->modelInfo()->isScanning());
    const auto reports = listener->reports();
    ASSERT_FALSE(reports.empty());
    EXPECT_LT(reports.size(), 601u);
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
