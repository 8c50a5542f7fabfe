#include "foundation/ManualExecutor.h"
#include "foundation/OperationQueue.h"
#include "foundation/SerialQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <vector>

using namespace tdl::foundation;
using namespace std::chrono_literals;

TEST(SerialQueueThreadTest, RunsTasksInOrderAndSyncWaits)
{
    SerialQueue queue("test.serial");
    std::vector<int> order;
    for (int i = 0; i < 100; ++i)
        queue.async([&order, i] { order.push_back(i); });
    queue.sync([] {});
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(order[i], i);
}

TEST(SerialQueueThreadTest, SoonerDelayedTaskIsNotHeldBackByLaterOne)
{
    SerialQueue queue("test.delays");
    std::mutex mutex;
    std::vector<int> order;
    std::promise<void> done;
    queue.asyncAfter(300ms, [&] {
        std::lock_guard lock(mutex);
        order.push_back(2);
        done.set_value();
    });
    queue.asyncAfter(20ms, [&] {
        std::lock_guard lock(mutex);
        order.push_back(1);
    });
    done.get_future().wait();
    std::lock_guard lock(mutex);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(SerialQueueThreadTest, SyncFromOwnTaskRunsInline)
{
    SerialQueue queue("test.reentrant");
    bool ran = false;
    queue.sync([&] {
        EXPECT_TRUE(queue.isCurrent());
        queue.sync([&] { ran = true; });
    });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(queue.isCurrent());
}

TEST(SerialQueueThreadTest, DestroyedQueueDropsPendingTasks)
{
    auto counter = std::make_shared<std::atomic<int>>(0);
    std::promise<void> release;
    std::thread releaser;
    {
        SerialQueue queue("test.drop");
        std::promise<void> started;
        auto releaseFuture = release.get_future().share();
        queue.async([&started, releaseFuture] {
            started.set_value();
            releaseFuture.wait();
        });
        for (int i = 0; i < 10; ++i)
            queue.async([counter] { ++*counter; });
        queue.asyncAfter(10s, [counter] { ++*counter; });
        started.get_future().wait();
        // The running task is let go only once the destructor has begun waiting.
        releaser = std::thread([&release] {
            std::this_thread::sleep_for(300ms);
            release.set_value();
        });
    }
    releaser.join();
    EXPECT_EQ(counter->load(), 0);
}

TEST(OperationQueueThreadTest, NeverExceedsWidthAndFinishesAll)
{
    OperationQueue queue("test.ops", 4);
    std::atomic<int> running{0};
    std::atomic<int> peak{0};
    std::atomic<int> done{0};
    for (int i = 0; i < 64; ++i) {
        queue.addOperation([&] {
            int now = ++running;
            int seen = peak.load();
            while (now > seen && !peak.compare_exchange_weak(seen, now)) {}
            std::this_thread::sleep_for(1ms);
            --running;
            ++done;
        });
    }
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_EQ(done.load(), 64);
    EXPECT_LE(peak.load(), 4);
    EXPECT_EQ(queue.operationCount(), 0u);
}

TEST(OperationQueueThreadTest, DependenciesOrderWorkAcrossQueues)
{
    OperationQueue first("test.first", 2);
    OperationQueue second("test.second", 2);
    std::mutex mutex;
    std::vector<std::string> order;
    auto a = std::make_shared<BlockOperation>([&] {
        std::this_thread::sleep_for(20ms);
        std::lock_guard lock(mutex);
        order.push_back("a");
    });
    auto b = std::make_shared<BlockOperation>([&] {
        std::lock_guard lock(mutex);
        order.push_back("b");
    });
    b->addDependency(a);
    second.addOperation(b);
    first.addOperation(a);
    second.waitUntilAllOperationsAreFinished();
    std::lock_guard lock(mutex);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
}

TEST(OperationQueueThreadTest, CancelledOperationsSkipMainButComplete)
{
    auto manual = std::make_shared<ManualExecutor>();
    OperationQueue queue("test.cancel", 1, manual);
    int ran = 0;
    int completed = 0;
    std::vector<std::shared_ptr<Operation>> ops;
    for (int i = 0; i < 3; ++i) {
        auto op = std::make_shared<BlockOperation>([&] { ++ran; });
        op->setCompletionBlock([&] { ++completed; });
        queue.addOperation(op);
        ops.push_back(op);
    }
    queue.cancelAllOperations();
    manual->runUntilIdle();
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(completed, 3);
    for (auto& op : ops)
        EXPECT_TRUE(op->isFinished());
}

TEST(ManualExecutorTest, DelayedTasksRunAtTheirDueTimeInOrder)
{
    ManualExecutor executor;
    std::vector<std::string> log;
    const auto start = executor.clock()->now();
    executor.asyncAfter(100ms,
                        [&] { log.push_back("late@" + std::to_string((executor.clock()->now() - start) / 1ms)); });
    executor.asyncAfter(50ms, [&] {
        log.push_back("early@" + std::to_string((executor.clock()->now() - start) / 1ms));
        executor.asyncAfter(
            10ms, [&] { log.push_back("chained@" + std::to_string((executor.clock()->now() - start) / 1ms)); });
    });
    executor.async([&] { log.push_back("now"); });
    EXPECT_EQ(executor.advanceBy(99ms), 3u);
    EXPECT_EQ(log, (std::vector<std::string>{"now", "early@50", "chained@60"}));
    EXPECT_EQ(executor.advanceBy(1ms), 1u);
    EXPECT_EQ(log.back(), "late@100");
    EXPECT_EQ(executor.pendingCount(), 0u);
}
