#include "filetree/scan/ObjectWorkersController.h"
#include "foundation/ManualExecutor.h"
#include "foundation/SerialQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

using namespace tdl::filetree;
using tdl::foundation::ManualExecutor;

namespace {

// A task that creates `subtasks` numbered subtasks (each with none of its own
// unless `depth` says more levels follow).
struct NumberTask final : ObjectTask {
    NumberTask(std::int64_t idValue, int subtasksValue, int depthValue = 1)
        : id(idValue), subtasks(subtasksValue), depth(depthValue)
    {}
    std::int64_t id;
    int subtasks;
    int depth;
};

ObjectTaskPtr numberTask(std::int64_t id, int subtasks = 0, int depth = 1)
{
    return std::make_shared<NumberTask>(id, subtasks, depth);
}

std::int64_t idOf(const ObjectTaskPtr& task)
{
    return static_cast<const NumberTask&>(*task).id;
}

// Shared record of what every core did, in order.
struct Journal {
    std::mutex mutex;
    std::vector<std::pair<int, std::int64_t>> done;  // (core number, task id)
    std::vector<bool> sawCancel;
};

class RecordingCore final : public ObjectWorkerCore {
public:
    RecordingCore(Journal& journal, int number) : m_journal(journal), m_number(number) {}
    void processTask(const ObjectTaskPtr& task, const SubtaskCreator& creator, const Completion& completion) override
    {
        const auto& t = static_cast<const NumberTask&>(*task);
        if (t.depth > 0)
            for (int i = 0; i < t.subtasks; ++i)
                creator(numberTask(t.id * 1000 + i, t.subtasks, t.depth - 1));
        {
            std::lock_guard lock(m_journal.mutex);
            m_journal.done.emplace_back(m_number, t.id);
        }
        completion();
    }

private:
    Journal& m_journal;
    int m_number;
};

class RecordingFactory final : public ObjectTaskFactory {
public:
    explicit RecordingFactory(Journal& journal) : m_journal(journal) {}
    std::unique_ptr<ObjectWorkerCore> createWorker() override
    {
        return std::make_unique<RecordingCore>(m_journal, m_made++);
    }

private:
    Journal& m_journal;
    int m_made = 0;
};

// One ManualExecutor per queue name, so a test decides which queue runs when.
struct Queues {
    std::map<std::string, std::shared_ptr<ManualExecutor>> byName;
    WorkQueueFactory factory()
    {
        return [this](const std::string& name) {
            auto queue = std::make_shared<ManualExecutor>();
            byName[name] = queue;
            return queue;
        };
    }
    ManualExecutor& operator[](const std::string& name) { return *byName.at(name); }
    // Runs every queue until none has work left.
    void drain()
    {
        for (bool ran = true; ran;) {
            ran = false;
            for (auto& [name, queue] : byName)
                ran |= queue->runUntilIdle() > 0;
        }
    }
};

struct Pool {
    Journal journal;
    Queues queues;
    int completions = 0;
    bool completedOnControllerQueue = false;
    std::shared_ptr<ObjectWorkersController> controller;

    explicit Pool(std::vector<ObjectTaskPtr> tasks, std::int64_t workers = 4)
    {
        controller = ObjectWorkersController::create(
            "Pool", std::make_shared<RecordingFactory>(journal), workers, std::move(tasks),
            [this](ObjectWorkersController& c) {
                ++completions;
                completedOnControllerQueue = queues["Pool"].isCurrent();
                EXPECT_EQ(c.sleepingWorkerCount(), c.workers().size());
            },
            queues.factory());
    }
};

}  // namespace

TEST(ObjectWorkersControllerTest, EmptyPoolCompletesAtStartWithEveryWorkerAsleep)
{
    Pool pool({});
    pool.queues.drain();
    EXPECT_EQ(pool.completions, 0) << "nothing runs before start";
    pool.controller->start();
    pool.controller->start();
    pool.queues.drain();
    EXPECT_EQ(pool.completions, 1);
    EXPECT_TRUE(pool.completedOnControllerQueue);
    EXPECT_EQ(pool.controller->workers().size(), 4u) << "a second start must not make workers again";
    EXPECT_EQ(pool.controller->workers()[3]->name(), "Pool::w3");
}

TEST(ObjectWorkersControllerTest, SubtasksGoUpInBunchesAndAreHandedOutLastInFirstOut)
{
    Pool pool({numberTask(1, 250)});
    pool.controller->start();
    pool.queues["Pool"].runUntilIdle();
    ASSERT_EQ(pool.queues["Pool::w0"].pendingCount(), 1u);
    for (const char* sleeper : {"Pool::w1", "Pool::w2", "Pool::w3"})
        EXPECT_EQ(pool.queues[sleeper].pendingCount(), 0u) << sleeper;

    pool.queues["Pool::w0"].runUntilIdle();
    // 250 subtasks: bunches of 100 and 100 during the task, 49 with its end;
    // the worker goes on with the last one itself, then reports done.
    EXPECT_EQ(pool.queues["Pool"].pendingCount(), 4u);
    ASSERT_EQ(pool.journal.done.size(), 2u);
    EXPECT_EQ(pool.journal.done[1], (std::pair<int, std::int64_t>{0, 1249}));
    pool.queues["Pool"].runUntilIdle();

    ASSERT_EQ(pool.controller->tasks().size(), 245u);
    EXPECT_EQ(idOf(pool.controller->tasks().front()), 1000);
    EXPECT_EQ(idOf(pool.controller->tasks().back()), 1244);
    // The finishing worker takes the last subtask left, the sleepers the next three.
    pool.queues.drain();
    std::map<int, std::int64_t> firstTaskOfCore;
    for (auto [core, id] : pool.journal.done)
        firstTaskOfCore.try_emplace(core, id);
    EXPECT_EQ((std::map<int, std::int64_t>{{0, 1}, {1, 1247}, {2, 1246}, {3, 1245}}), firstTaskOfCore);
    EXPECT_EQ(pool.journal.done.size(), 251u);
    EXPECT_EQ(pool.completions, 1);
}

TEST(ObjectWorkersControllerTest, CancelWhileWorkersAreBusyCompletesOnceAfterTheyReport)
{
    std::vector<ObjectTaskPtr> tasks;
    for (int i = 0; i < 10; ++i)
        tasks.push_back(numberTask(i));
    Pool pool(std::move(tasks), 2);
    pool.controller->start();
    pool.queues["Pool"].runUntilIdle();  // w0 and w1 each got a task
    pool.controller->cancel();
    pool.queues["Pool"].runUntilIdle();
    EXPECT_EQ(pool.completions, 0) << "two workers are still busy";
    EXPECT_TRUE(pool.controller->workers()[0]->isCanceled());

    pool.queues["Pool::w0"].runUntilIdle();
    pool.queues["Pool"].runUntilIdle();
    EXPECT_EQ(pool.completions, 0) << "one worker is still busy";
    pool.queues["Pool::w1"].runUntilIdle();
    pool.queues.drain();
    EXPECT_EQ(pool.completions, 1);
    EXPECT_EQ(pool.journal.done.size(), 2u) << "no task is handed out after cancel";
    EXPECT_EQ(pool.controller->tasks().size(), 8u);

    pool.controller->cancel();
    pool.queues.drain();
    EXPECT_EQ(pool.completions, 1) << "cancel after completion changes nothing";
}

TEST(ObjectWorkersControllerTest, ACancelledWorkerHandsItsSubtasksUpInsteadOfGoingOn)
{
    Pool pool({numberTask(1, 3)}, 1);
    pool.controller->start();
    pool.queues["Pool"].runUntilIdle();
    pool.controller->cancel();
    pool.queues["Pool"].runUntilIdle();
    pool.queues.drain();
    EXPECT_EQ(pool.completions, 1);
    EXPECT_EQ(pool.journal.done.size(), 1u) << "only the task begun before the cancel";
    EXPECT_EQ(pool.controller->tasks().size(), 3u);
}

TEST(ObjectWorkersControllerTest, CancelBeforeStartCompletesWithoutHandingOutTasks)
{
    Pool pool({numberTask(1), numberTask(2)});
    pool.controller->cancel();
    pool.controller->start();
    pool.queues.drain();
    EXPECT_EQ(pool.completions, 1);
    EXPECT_TRUE(pool.journal.done.empty());
}

TEST(ObjectWorkersControllerTest, ZeroWorkersStillCompletes)
{
    Pool pool({numberTask(1, 3)}, 0);
    pool.controller->start();
    pool.queues.drain();
    EXPECT_EQ(pool.completions, 1);
    EXPECT_EQ(pool.journal.done.size(), 4u);
}

TEST(ObjectWorkersControllerTest, DroppingTheControllerFreesThePoolOnceQueuedWorkRan)
{
    Pool pool({numberTask(1, 5)});
    std::weak_ptr<ObjectWorkersController> weak = pool.controller;
    pool.controller->start();
    pool.controller.reset();
    EXPECT_FALSE(weak.expired()) << "the queued start-up work holds it";
    pool.queues.drain();
    EXPECT_TRUE(weak.expired());
}

namespace {

// A core that waits at its first task until released, so a test can be sure
// that every worker is busy at the same moment.
class BlockingCore final : public ObjectWorkerCore {
public:
    struct Gate {
        std::mutex mutex;
        std::condition_variable changed;
        int busy = 0;
        bool open = false;
        std::atomic<int> done{0};
        std::atomic<int> canceledSeen{0};
    };
    explicit BlockingCore(Gate& gate) : m_gate(gate) {}
    void processTask(const ObjectTaskPtr&, const SubtaskCreator& creator, const Completion& completion) override
    {
        {
            std::unique_lock lock(m_gate.mutex);
            ++m_gate.busy;
            m_gate.changed.notify_all();
            m_gate.changed.wait(lock, [&] { return m_gate.open; });
        }
        if (isCanceled())
            ++m_gate.canceledSeen;
        creator(numberTask(99));
        ++m_gate.done;
        completion();
    }

private:
    Gate& m_gate;
};

class BlockingFactory final : public ObjectTaskFactory {
public:
    explicit BlockingFactory(BlockingCore::Gate& gate) : m_gate(gate) {}
    std::unique_ptr<ObjectWorkerCore> createWorker() override { return std::make_unique<BlockingCore>(m_gate); }

private:
    BlockingCore::Gate& m_gate;
};

}  // namespace

TEST(ObjectWorkersControllerThreadTest, WorksThroughATreeOfTasksAndCompletesOnce)
{
    Journal journal;
    std::mutex mutex;
    std::condition_variable finished;
    int completions = 0;
    {
        // 1 + 6 + 36 + 216 + 1296 tasks.
        auto controller = ObjectWorkersController::create("ThreadPool", std::make_shared<RecordingFactory>(journal), 4,
                                                          {numberTask(1, 6, 4)}, [&](ObjectWorkersController&) {
                                                              std::lock_guard lock(mutex);
                                                              ++completions;
                                                              finished.notify_all();
                                                          });
        controller->start();
        std::unique_lock lock(mutex);
        finished.wait(lock, [&] { return completions > 0; });
    }
    std::lock_guard lock(journal.mutex);
    EXPECT_EQ(journal.done.size(), 1555u);
    std::map<int, int> perCore;
    for (auto [core, id] : journal.done)
        ++perCore[core];
    EXPECT_EQ(perCore.size(), 4u) << "every worker should have had work";
    EXPECT_EQ(completions, 1);
}

TEST(ObjectWorkersControllerThreadTest, CancelWhileAllWorkersAreBusy)
{
    BlockingCore::Gate gate;
    std::mutex mutex;
    std::condition_variable finished;
    int completions = 0;
    int doneAtCompletion = -1;
    std::vector<ObjectTaskPtr> tasks;
    for (int i = 0; i < 20; ++i)
        tasks.push_back(numberTask(i));
    auto controller = ObjectWorkersController::create("BusyPool", std::make_shared<BlockingFactory>(gate), 4,
                                                      std::move(tasks), [&](ObjectWorkersController&) {
                                                          std::lock_guard lock(mutex);
                                                          ++completions;
                                                          doneAtCompletion = gate.done.load();
                                                          finished.notify_all();
                                                      });
    controller->start();
    {
        std::unique_lock lock(gate.mutex);
        gate.changed.wait(lock, [&] { return gate.busy == 4; });
    }
    controller->cancel();
    // The cancel is applied on the controller queue; wait for it to be seen.
    tdl::foundation::SerialExecutor& controllerQueue = *controller->workQueue();
    controllerQueue.sync([] {});
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(completions, 0);
    }
    {
        std::lock_guard lock(gate.mutex);
        gate.open = true;
        gate.changed.notify_all();
    }
    std::unique_lock lock(mutex);
    finished.wait(lock, [&] { return completions > 0; });
    EXPECT_EQ(doneAtCompletion, 4) << "the completion waits for every busy worker";
    EXPECT_EQ(gate.canceledSeen.load(), 4);
    lock.unlock();
    controllerQueue.sync([] {});
    EXPECT_EQ(completions, 1);
}
