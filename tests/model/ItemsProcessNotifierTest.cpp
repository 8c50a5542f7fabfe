/*
 * Checks the periodic progress reporter on a hand-driven queue, so elapsed time is exact and a
 * report can be expected to the millisecond. The fixture's action appends each processed and total
 * pair to one list, and the tests compare the length and content of that list after advancing the
 * queue. The last test uses a real serial queue and eight threads instead, to show that no count
 * is lost.
 */
#include "model/progress/ItemsProcessNotifier.h"

#include "foundation/ManualExecutor.h"
#include "foundation/SerialQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace tdl::model {
namespace {

using namespace std::chrono_literals;

struct NotifierTest : ::testing::Test {
    std::shared_ptr<foundation::ManualExecutor> queue = std::make_shared<foundation::ManualExecutor>();
    std::vector<std::pair<std::int64_t, std::int64_t>> reports;
    ItemsProcessNotifier::NotifyAction action()
    {
        // Keeps a bare pointer to the fixture, so the action must not run once the fixture is
        // gone.
        return [this](ItemsProcessStateData data) { reports.emplace_back(data.processedCount, data.totalCount); };
    }
};

TEST_F(NotifierTest, ReportsAtStartThenEveryTenthOfASecondUntilFinished)
{
    auto notifier = ItemsProcessNotifier::create(10, action(), queue);
    notifier->start();
    ASSERT_EQ(reports.size(), 1u);
    notifier->addProcessed(3);
    queue->advanceBy(99ms);
    EXPECT_EQ(reports.size(), 1u);
    queue->advanceBy(1ms);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1], std::make_pair(std::int64_t{3}, std::int64_t{10}));
    // One second holds ten periods of 100 ms, so the 2 reports become 2 + 10 = 12, although
    // nothing new was processed meanwhile.
    queue->advanceBy(1s);
    EXPECT_EQ(reports.size(), 12u) << "a notifier never finished keeps reporting";

    notifier->addProcessed(7);
    notifier->finish();
    EXPECT_EQ(reports.back(), std::make_pair(std::int64_t{10}, std::int64_t{10}));
    const auto count = reports.size();
    // With the test's own pointer dropped below, only work still queued could keep the notifier
    // alive.
    std::weak_ptr<ItemsProcessNotifier> weak = notifier;
    notifier.reset();
    queue->advanceBy(1s);
    EXPECT_EQ(reports.size(), count);
    EXPECT_TRUE(weak.expired()) << "the chain ends after finish";
    notifier = ItemsProcessNotifier::create(1, action(), queue);
    notifier->finish();
    notifier->finish();  // second finish does nothing
    EXPECT_EQ(reports.size(), count + 1);
    notifier->start();  // after finish: nothing
    queue->advanceBy(1s);
    EXPECT_EQ(reports.size(), count + 1);
}

TEST_F(NotifierTest, FinishRightAfterStartGivesTwoEqualReports)
{
    auto notifier = ItemsProcessNotifier::create(4, action(), queue);
    notifier->start();
    notifier->start();
    notifier->finish();
    // One report comes from the first start and one from finish; the second start adds none.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0], reports[1]);
    queue->advanceBy(1s);  // the run armed by finish ends the chain
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_EQ(queue->pendingCount(), 0u);
}

TEST(ProgressFractionTest, FractionAndCurve)
{
    EXPECT_FLOAT_EQ(progressFraction(0, 0), 1.0F);
    EXPECT_FLOAT_EQ(progressFraction(3, 4), 0.75F);
    EXPECT_FLOAT_EQ(progressFraction(5, 4), 1.0F);
    EXPECT_FLOAT_EQ(progressFraction(1, -3), 1.0F);
    // The points rise by 0.016 per unit up to 50, then by 0.002 per unit up to 150, and stay at
    // 1.0 from there. The low end is not clamped: -25 gives -0.4.
    const std::vector<std::pair<double, float>> curve = {{25, 0.4F},  {50, 0.8F},   {100, 0.9F},
                                                         {150, 1.0F}, {1000, 1.0F}, {-25, -0.4F}};
    for (auto [t, expected] : curve)
        EXPECT_FLOAT_EQ(progressCurve(t), expected) << "t = " << t;
}

TEST(ItemsProcessNotifierThreadTest, CountsFromManyThreads)
{
    auto queue = std::make_shared<foundation::SerialQueue>("notifier-test");
    std::atomic<std::int64_t> lastProcessed{0};
    auto notifier = ItemsProcessNotifier::create(
        8000, [&](ItemsProcessStateData d) { lastProcessed.store(d.processedCount); }, queue);
    notifier->start();
    {
        // The inner block ends by joining the workers, so all 8 * 1000 additions are done before
        // finish is called.
        std::vector<std::jthread> workers;
        for (int t = 0; t < 8; ++t)
            workers.emplace_back([&] {
                for (int i = 0; i < 1000; ++i)
                    notifier->addProcessed(1);
            });
    }
    notifier->finish();
    // Read without waiting, so this relies on finish having delivered the last report before it
    // returns.
    EXPECT_EQ(lastProcessed.load(), 8000);
}

}  // namespace
}  // namespace tdl::model
