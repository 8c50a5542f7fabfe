#include "app/QtMainQueue.h"
#include "ui/support/UiTestApplication.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

using tdl::uitest::application;

// Runs the event loop until `done`. The limit only makes a fault fail instead
// of hanging; no order in these tests depends on it.
template <typename Done> void spinUntil(Done done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

}  // namespace

TEST(QtMainQueueThreadTest, TasksFromOtherThreadsRunOnTheGuiThreadInOrder)
{
    application();
    tdl::app::QtMainQueue queue;
    std::vector<int> order;
    std::atomic<bool> allOnGuiThread{true};
    std::thread poster([&] {
        EXPECT_FALSE(queue.isCurrent());
        for (int i = 0; i < 50; ++i)
            queue.async([&, i] {
                allOnGuiThread = allOnGuiThread && queue.isCurrent();
                order.push_back(i);
            });
    });
    poster.join();
    spinUntil([&] { return order.size() == 50; });
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(order[i], i);
    EXPECT_TRUE(allOnGuiThread);
}

TEST(QtMainQueueThreadTest, SyncFromAnotherThreadWaitsForTheEventLoop)
{
    application();
    tdl::app::QtMainQueue queue;
    std::atomic<bool> ran{false};
    std::atomic<bool> returned{false};
    std::thread caller([&] {
        queue.sync([&] { ran = true; });
        returned = true;
    });
    spinUntil([&] { return returned.load(); });
    caller.join();
    EXPECT_TRUE(ran);
    bool inline_ = false;
    queue.sync([&] { inline_ = true; });  // on the GUI thread: runs at once
    EXPECT_TRUE(inline_);
}

TEST(QtMainQueueThreadTest, DelayedTaskWaitsForItsDelay)
{
    application();
    bool soonerRan = false;
    bool laterRan = false;
    {
        tdl::app::QtMainQueue queue;
        // Due in an hour: it can only be dropped with the queue.
        queue.asyncAfter(1h, [&] { laterRan = true; });
        queue.asyncAfter(1ms, [&] { soonerRan = true; });
        spinUntil([&] { return soonerRan; });
    }
    EXPECT_TRUE(soonerRan);
    EXPECT_FALSE(laterRan);
}
