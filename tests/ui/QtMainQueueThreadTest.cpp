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

// Runs the event loop until `done` or a generous limit, so a fault fails instead of hanging.
template <typename Done> void spinUntil(Done done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 5000)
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

TEST(QtMainQueueThreadTest, DelayedTaskRunsLater)
{
    application();
    tdl::app::QtMainQueue queue;
    bool ran = false;
    queue.asyncAfter(500ms, [&] { ran = true; });
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
    spinUntil([&] { return ran; });
    EXPECT_TRUE(ran);
}
