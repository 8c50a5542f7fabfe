/*
 * Tests the task runners: SerialQueue and OperationQueue on real threads, and ManualExecutor,
 * which runs tasks only when told to and keeps its own clock. The threaded tests use futures,
 * atomics and waiting calls to settle a result before checking it. Where exact timing or
 * cancellation matters, the manual executor takes the place of threads, so those results do not
 * depend on scheduling.
 */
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
    // These are declared before the queue so that they outlive it, as its tasks refer to them.
    std::atomic<bool> laterRan{false};
    std::promise<void> soonerRan;
    auto soonerFuture = soonerRan.get_future();
    SerialQueue queue("test.delays");
    // Posted first and due in an hour: it may only run when the queue is
    // destroyed, which drops it.
    queue.asyncAfter(1h, [&] { laterRan = true; });
    queue.asyncAfter(1ms, [&] { soonerRan.set_value(); });
    // The bound only keeps a broken queue from hanging the run.
    ASSERT_EQ(soonerFuture.wait_for(60s), std::future_status::ready);
    EXPECT_FALSE(laterRan);
}

TEST(SerialQueueThreadTest, SyncFromOwnTaskRunsInline)
{
    SerialQueue queue("test.reentrant");
    bool ran = false;
    queue.sync([&] {
        EXPECT_TRUE(queue.isCurrent());
        // If this nested call were queued, it would wait for the task it is called from, and
        // neither could ever finish.
        queue.sync([&] { ran = true; });
    });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(queue.isCurrent());
}

TEST(SerialQueueThreadTest, DestroyedQueueDropsPendingTasks)
{
    auto counter = std::make_shared<std::atomic<int>>(0);
    // Held only by the pending tasks: it dies, and so opens the gate, when the
    // destructor drops them. The running task waits at that gate, so nothing
    // pending can run before the destructor has begun.
    std::promise<void> dropped;
    auto droppedFuture = dropped.get_future().share();
    bool gateOpened = false;
    {
        // A shared_ptr built from null with a deleter still calls that deleter when its last copy
        // goes, which makes it a signal for the tasks' destruction.
        std::shared_ptr<void> sentinel(nullptr, [&dropped](void*) { dropped.set_value(); });
        SerialQueue queue("test.drop");
        std::promise<void> started;
        queue.async([&started, &gateOpened, droppedFuture] {
            started.set_value();
            // The bound only keeps a queue that runs its pending tasks from hanging.
            gateOpened = droppedFuture.wait_for(60s) == std::future_status::ready;
        });
        for (int i = 0; i < 10; ++i)
            queue.async([counter, sentinel] { ++*counter; });
        queue.asyncAfter(10s, [counter, sentinel] { ++*counter; });
        // The test's own copy must go now. It would otherwise outlive the queue, whose destructor
        // waits for the running task, and the gate would stay shut until the time limit.
        sentinel.reset();
        // Waiting here makes sure the first task is already running, so it is not dropped with the
        // pending ones.
        started.get_future().wait();
    }
    EXPECT_TRUE(gateOpened);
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
            // Raises peak to now unless another thread has set it higher. On failure the exchange
            // reloads seen: with now 3 and seen 2, a concurrent 4 makes seen 4 and ends the loop.
            while (now > seen && !peak.compare_exchange_weak(seen, now)) {}
            // The pause lets operations overlap, so a queue that ignored its width would show a
            // higher peak.
            std::this_thread::sleep_for(1ms);
            --running;
            ++done;
        });
    }
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_EQ(done.load(), 64);
    EXPECT_LE(peak.load(), 4);
}

TEST(OperationQueueThreadTest, DependenciesOrderWorkAcrossQueues)
{
    OperationQueue first("test.first", 2);
    OperationQueue second("test.second", 2);
    std::mutex mutex;
    std::vector<std::string> order;
    auto a = std::make_shared<BlockOperation>([&] {
        // The delay gives b, which is added first and to another queue, ample time to overtake if
        // its dependency were ignored.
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

TEST(OperationQueueThreadTest, CancelledOperationsSkipMainButFinish)
{
    auto manual = std::make_shared<ManualExecutor>();
    // On the manual executor nothing starts before runUntilIdle, so the cancellation reaches the
    // three operations while they are still waiting.
    OperationQueue queue("test.cancel", 1, manual);
    int ran = 0;
    std::vector<std::shared_ptr<Operation>> ops;
    for (int i = 0; i < 3; ++i) {
        auto op = std::make_shared<BlockOperation>([&] { ++ran; });
        queue.addOperation(op);
        ops.push_back(op);
    }
    queue.cancelAllOperations();
    manual->runUntilIdle();
    EXPECT_EQ(ran, 0);
    // Cancelled operations must still end as finished even though their blocks never ran.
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
    // Three tasks are due within 99 ms: "now", the one at 50, and the one it adds for 50 + 10 =
    // 60. The log shows 50 and 60, so the clock stops at each due time instead of jumping to 99.
    // The task due at 100 needs the last millisecond.
    EXPECT_EQ(executor.advanceBy(99ms), 3u);
    EXPECT_EQ(log, (std::vector<std::string>{"now", "early@50", "chained@60"}));
    EXPECT_EQ(executor.advanceBy(1ms), 1u);
    EXPECT_EQ(log.back(), "late@100");
    EXPECT_EQ(executor.pendingCount(), 0u);
}
