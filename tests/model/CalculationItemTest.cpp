/*
 * Drives a CalculationItem with a fake clock and two hand-run queues, one for its ticks and one
 * for listener calls. A report with a maximum arms a tick every 100 ms, which moves the value
 * along a curve towards that maximum. Changes reach the listener as tasks on the second queue, so
 * its counts are read after that queue has run. The tests cover the curve, the end of a tick chain
 * and reports that are dropped.
 */
#include "model/progress/CalculationItem.h"

#include "foundation/ManualExecutor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

namespace tdl::model {
namespace {

using namespace std::chrono_literals;

class ItemListener final : public CalculationItemListener {
public:
    void calculationItemDidStart(CalculationItem&) override { ++started; }
    void calculationItemDidUpdate(CalculationItem& item) override
    {
        ++updated;
        lastShown = item.progress().value();
    }
    void calculationItemDidFinish(CalculationItem&) override { ++finished; }
    int started = 0;
    int updated = 0;
    int finished = 0;
    double lastShown = -1;
};

struct CalculationItemTest : ::testing::Test {
    // Must stay the first member: members are initialised in declaration order, and both queues
    // take this clock. The item gets the same one, so due times and elapsed time agree.
    std::shared_ptr<foundation::FakeClock> clock = std::make_shared<foundation::FakeClock>();
    std::shared_ptr<foundation::ManualExecutor> ticks = std::make_shared<foundation::ManualExecutor>(clock);
    std::shared_ptr<foundation::ManualExecutor> listenerQueue = std::make_shared<foundation::ManualExecutor>(clock);
    std::shared_ptr<ItemListener> listener = std::make_shared<ItemListener>();

    std::shared_ptr<CalculationItem> make(ComputationType type)
    {
        auto item = CalculationItem::create(type, ticks, listenerQueue, clock);
        item->setListener(listener);
        return item;
    }
    void advance(std::chrono::milliseconds d)
    {
        // The ticks go first because they queue the listener reports; run the other way round, the
        // counts would lag behind.
        ticks->advanceBy(d);
        listenerQueue->runUntilIdle();
    }
};

TEST_F(CalculationItemTest, ApproachesItsMaximumHalfWayAfterATenthOfItsWeight)
{
    auto item = make(ComputationType::scanDirectories());  // weight 22.182
    item->start(1.0);
    listenerQueue->runUntilIdle();
    EXPECT_EQ(listener->started, 1);
    EXPECT_EQ(listener->updated, 0) << "0 to 0 is no change";

    // 2200 ms holds 22 ticks of 100 ms. The value is elapsed / (elapsed + weight / 10), with
    // 22.182 / 10 = 2.2182 s, so it is about 0.498 here and reaches one half at 2.2182 s.
    advance(2200ms);
    const double expected = 2.2 / (2.2 + 2.2182);
    EXPECT_NEAR(item->progress().value(), expected, 1e-9);
    EXPECT_EQ(listener->updated, 22) << "one report per tick";

    double previous = item->progress().value();
    // Another 1000 s brings the value to 1002.2 / 1004.4182, about 0.998: close to the maximum but
    // still below it.
    for (int i = 0; i < 100; ++i) {
        advance(10s);
        EXPECT_GE(item->progress().value(), previous);
        previous = item->progress().value();
    }
    EXPECT_LT(item->progress().value(), 1.0) << "never reaches the maximum";

    // A new report restarts the curve from the reported value.
    item->update(1.0, std::nullopt);
    listenerQueue->runUntilIdle();
    EXPECT_EQ(item->progress().value(), 1.0);
    EXPECT_EQ(ticks->pendingCount(), 1u) << "only the chain already armed; it stops at its next run";
    advance(100ms);
    EXPECT_EQ(ticks->pendingCount(), 0u);
}

TEST_F(CalculationItemTest, ReportsWithoutMaximumArmNoTicksAndRepeatsAreSilent)
{
    auto item = make(ComputationType::calculation(DisplayElement::downloads));
    item->update(0.5, std::nullopt);
    item->update(0.5, std::nullopt);
    listenerQueue->runUntilIdle();
    EXPECT_EQ(item->progress(), Progress::inProgress(0.5));
    EXPECT_EQ(ticks->pendingCount(), 0u);
    EXPECT_EQ(listener->updated, 1);
}

TEST_F(CalculationItemTest, FinishedItemIgnoresLaterReports)
{
    auto item = make(ComputationType::sameNames());
    item->finish();
    item->update(0.3, 0.9);
    item->finish();
    listenerQueue->runUntilIdle();
    EXPECT_EQ(listener->finished, 1);
    EXPECT_EQ(listener->updated, 0);
    EXPECT_TRUE(item->progress().isFinished());
    item->start(1.0);  // the start report still goes out
    listenerQueue->runUntilIdle();
    EXPECT_EQ(listener->started, 1);
    EXPECT_TRUE(item->progress().isFinished());
}

TEST_F(CalculationItemTest, InfiniteMaximumTicksWithoutMovingTheValue)
{
    auto item = make(ComputationType::scanDirectories());
    item->start(std::numeric_limits<double>::infinity());
    // Fifty tick periods pass. An infinite maximum gives the curve no usable target, so the value
    // stays at 0.
    advance(5s);
    EXPECT_EQ(item->progress(), Progress::inProgress(0.0));
    EXPECT_EQ(ticks->pendingCount(), 1u) << "still ticking until the next report";
    item->finish();
    advance(1s);
    EXPECT_EQ(ticks->pendingCount(), 0u);
    EXPECT_EQ(listener->finished, 1);
}

TEST_F(CalculationItemTest, ClockSetBackStopsTheTicksUntilTheNextReport)
{
    clock->set(foundation::TimePoint{} + 1000s);
    auto item = make(ComputationType::calculation(DisplayElement::downloads));
    item->start(1.0);  // its tick is due at 1000.1 s
    // Setting the clock directly runs no task, so the tick armed by start() is still pending when
    // the new report arms a second one.
    clock->set(foundation::TimePoint{} + 2000s);
    item->update(0.2, 1.0);  // reported at 2000 s, its own tick due at 2000.1 s
    clock->set(foundation::TimePoint{} + 1500s);
    // At 1500 s the tick due at 1000.1 s may run and the one due at 2000.1 s may not. The run
    // meets an elapsed time of -500 s, leaves the value at 0.2 and arms nothing further.
    ticks->runUntilIdle();  // the older chain runs with the clock behind the last report
    EXPECT_EQ(item->progress(), Progress::inProgress(0.2));
    EXPECT_EQ(ticks->pendingCount(), 1u) << "the older chain stopped; only the report's own tick is left";
}

TEST_F(CalculationItemTest, ReleasedItemGetsNoTick)
{
    auto item = make(ComputationType::scanDirectories());
    item->start(1.0);
    std::weak_ptr<CalculationItem> weak = item;
    item.reset();
    // Expiry here shows that neither the armed tick nor the queued start report holds the item by
    // a strong reference.
    EXPECT_TRUE(weak.expired());
    ticks->advanceBy(1s);
    EXPECT_EQ(ticks->pendingCount(), 0u);
    listenerQueue->runUntilIdle();
    EXPECT_EQ(listener->started, 0) << "a report queued for a released item is dropped";
}

TEST_F(CalculationItemTest, DescriptorText)
{
    auto item = make(ComputationType::searchingDuplicates());
    EXPECT_FALSE(item->progressDescription());
    item->setProgressDescriptor(std::make_shared<StaticProgressDescriptor>("Finished"));
    EXPECT_EQ(item->progressDescription(), "Finished");
    EXPECT_DOUBLE_EQ(item->weight(), 20.0);
}

}  // namespace
}  // namespace tdl::model
