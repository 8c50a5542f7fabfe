/*
 * Checks that a hand-driven clock runs its tickers only when the test calls tick(), which returns
 * how many ran. The pointer from makeTicker owns its ticker, so resetting it ends the ticker, even
 * in the middle of a step. The plain clock is held to the opposite: its ticker can be started but
 * does not run.
 */
#include "foundation/ManualExecutor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tdl::foundation {
namespace {

TEST(FakeClockTest, TickersTickOnlyWhileStartedInTheOrderTheyWereMade)
{
    FakeClock clock;
    std::string ticks;
    auto first = clock.makeTicker(std::chrono::milliseconds(16), [&] { ticks += 'a'; });
    auto second = clock.makeTicker(std::chrono::milliseconds(40), [&] { ticks += 'b'; });
    EXPECT_FALSE(first->isActive()) << "stopped when made";
    EXPECT_EQ(clock.tick(), 0u);
    // Started in reverse order, so the text "ab" below can come only from the order of making.
    second->start();
    first->start();
    clock.advance(std::chrono::seconds(1));
    EXPECT_EQ(ticks, "") << "moving the clock ticks nothing; the test steps the tickers";
    EXPECT_EQ(clock.tick(), 2u);
    EXPECT_EQ(ticks, "ab");
    first->stop();
    EXPECT_EQ(clock.activeTickerCount(), 1u);
    clock.tick();
    EXPECT_EQ(ticks, "abb");
    second.reset();
    EXPECT_EQ(clock.tick(), 0u) << "a ticker that is gone never ticks";
}

// A tick that deletes a later ticker (a widget closing another) leaves that
// one silent in the same step.
TEST(FakeClockTest, ATickerDeletedByAnEarlierTickDoesNotTick)
{
    FakeClock clock;
    int laterTicks = 0;
    std::unique_ptr<Ticker> later;
    // Captures the pointer by reference because it is still null here; the next statement fills it
    // before a tick can run.
    auto earlier = clock.makeTicker(std::chrono::milliseconds(16), [&] { later.reset(); });
    later = clock.makeTicker(std::chrono::milliseconds(16), [&] { ++laterTicks; });
    earlier->start();
    later->start();
    EXPECT_EQ(clock.tick(), 1u);
    EXPECT_EQ(laterTicks, 0);
}

TEST(FakeClockTest, ThePlainClockHandsOutATickerThatNeverTicks)
{
    SystemClock clock;
    int ticks = 0;
    auto ticker = clock.makeTicker(std::chrono::milliseconds(1), [&] { ++ticks; });
    // The active state follows start and stop even though the callback does not run.
    ticker->start();
    EXPECT_TRUE(ticker->isActive());
    ticker->stop();
    EXPECT_FALSE(ticker->isActive());
    EXPECT_EQ(ticks, 0);
}

}  // namespace
}  // namespace tdl::foundation
