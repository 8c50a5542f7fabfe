/*
 * Runs ObjectWorkersController over small task trees and checks who does which task, that no task
 * is lost or repeated, and that the pool completes exactly once. The single-stepped tests give
 * every queue a ManualExecutor, so a test picks which worker moves next and can assert the exact
 * order of steals and wake-ups. The threaded tests use the controller's default queues and block
 * on a condition variable until the completion callback fires. In both, factories hand the pool
 * cores that create subtasks first, then write to a record shared by reference, then call their
 * completion. That record therefore has to outlive the pool.
 */
#include "filetree/scan/ObjectWorkersController.h"
#include "foundation/ManualExecutor.h"
#include "foundation/SerialQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

using namespace tdl::filetree;
using tdl::foundation::ManualExecutor;

namespace {

// A task that creates `subtasks` numbered subtasks (each with none of its own
// unless `depth` says more levels follow).
struct NumberTask final : ObjectTask {
    // With the default depth of 1 the task's subtasks get depth 0, and a core makes none for
    // those: numberTask(1, 250) is 251 tasks in all.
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

// Shared record of what every core did, in order.
struct Journal {
    // Needed once cores run on real threads. It also makes Journal, and so Pool, impossible to
    // copy or move, which keeps the references and captured this pointers valid.
    std::mutex mutex;
    std::vector<std::pair<int, std::int64_t>> done;  // (core number, task id)
    std::vector<bool> sawCancel;
};

class RecordingCore final : public ObjectWorkerCore {
public:
    RecordingCore(Journal& journal, int number) : m_journal(journal), m_number(number) {}
    void processTask(const ObjectTaskPtr& task, const SubtaskCreator& creator, const Completion& completion) override
    {
        // The cast is unchecked, so a pool using this core may be given NumberTask objects only.
        const auto& t = static_cast<const NumberTask&>(*task);
        // Subtask ids are the parent's id times 1000 plus the index: task 1 with 250 subtasks
        // gives 1000 to 1249, and task 1000 would give 1000000 onwards. They stay distinct for a
        // nonzero root id and at most 1000 subtasks per task. Four levels below task 1 reach about
        // 10 to the 12th, hence the 64-bit id.
        if (t.depth > 0)
            for (int i = 0; i < t.subtasks; ++i)
                creator(numberTask(t.id * 1000 + i, t.subtasks, t.depth - 1));
        {
            // The inner block releases the mutex before the completion is called, so whatever that
            // runs does not hold up other cores' entries.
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
        // Numbers follow the order of creation. The tests read core n as the worker on queue
        // "Pool::wn", which holds as long as the pool makes its workers in that order.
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
        // The lambda keeps a pointer to this Queues, which must stay in place while the pool can
        // still ask for queues. A name asked for twice would replace the map entry, and drain()
        // would no longer reach the first queue.
        return [this](const std::string& name) {
            auto queue = std::make_shared<ManualExecutor>();
            byName[name] = queue;
            return queue;
        };
    }
    // Throws std::out_of_range for a name the factory has not been asked for, so a misspelt queue
    // name ends the test instead of passing as an idle queue.
    ManualExecutor& operator[](const std::string& name) { return *byName.at(name); }
    // Runs every queue until none has work left.
    void drain()
    {
        // One pass is not enough: "Pool" sorts before "Pool::w0", so work a worker posts to the
        // controller queue waits for the next pass. The loop ends after a full pass in which no
        // queue ran anything.
        for (bool ran = true; ran;) {
            ran = false;
            for (auto& [name, queue] : byName)
                ran |= queue->runUntilIdle() > 0;
        }
    }
};

// The controller is declared last and so released first, while the journal and queues that its
// cores and callbacks refer to still exist.
struct Pool {
    Journal journal;
    Queues queues;
    int completions = 0;
    bool completedOnControllerQueue = false;
    std::shared_ptr<ObjectWorkersController> controller;

    // One task per turn, so that a test steps the workers a task at a time.
    explicit Pool(std::vector<ObjectTaskPtr> tasks, std::int64_t workers = 4)
    {
        controller = ObjectWorkersController::create(
            "Pool", std::make_shared<RecordingFactory>(journal), workers, std::move(tasks),
            [this](ObjectWorkersController& c) {
                // Counted rather than flagged, so that a second completion shows up in the tests.
                ++completions;
                completedOnControllerQueue = queues["Pool"].isCurrent();
                EXPECT_EQ(c.sleepingWorkerCount(), c.workers().size());
            },
            queues.factory());
        // Set before any test calls start(). With one task per turn, a runNext() on a worker's
        // queue does at most one task and leaves the rest visible as waiting.
        controller->setTasksPerTurn(1);
    }
};

}  // namespace

TEST(ObjectWorkersControllerTest, EmptyPoolCompletesAtStartWithEveryWorkerAsleep)
{
    Pool pool({});
    pool.queues.drain();
    EXPECT_EQ(pool.completions, 0) << "nothing runs before start";
    pool.controller->start();
    // Called with no queue run in between, so the second start arrives while the work of the first
    // is still queued.
    pool.controller->start();
    pool.queues.drain();
    EXPECT_EQ(pool.completions, 1);
    EXPECT_TRUE(pool.completedOnControllerQueue);
    EXPECT_EQ(pool.controller->workers().size(), 4u) << "a second start must not make workers again";
    // Names count from zero, so the last of the default four workers is w3.
    EXPECT_EQ(pool.controller->workers()[3]->name(), "Pool::w3");
}

TEST(ObjectWorkersControllerTest, TheOwnerGoesOnWithItsNewestSubtaskAndOneSleeperIsWokenToStealTheOldest)
{
    Pool pool({numberTask(1, 250)});
    pool.controller->start();
    pool.queues["Pool"].runUntilIdle();
    ASSERT_EQ(pool.queues["Pool::w0"].pendingCount(), 1u);
    for (const char* sleeper : {"Pool::w1", "Pool::w2", "Pool::w3"})
        EXPECT_EQ(pool.queues[sleeper].pendingCount(), 0u) << sleeper << ": one task, one worker";

    pool.queues["Pool::w0"].runNext();
    // Task 1 is done and its subtasks 1000 to 1249 all wait on w0's deque.
    EXPECT_EQ(pool.controller->waitingTaskCount(), 250);
    // 250 pushes wake one sleeper, the one asleep longest: while it has not
    // looked for work, no other is woken.
    EXPECT_EQ(pool.queues["Pool::w1"].pendingCount(), 1u);
    EXPECT_EQ(pool.queues["Pool::w2"].pendingCount(), 0u);
    EXPECT_EQ(pool.queues["Pool::w3"].pendingCount(), 0u);

    // Thief and owner work from opposite ends of that deque: w1 gets 1 * 1000 + 0, and w0
    // afterwards gets 1 * 1000 + 249.
    pool.queues["Pool::w1"].runNext();
    EXPECT_EQ(pool.journal.done.back(), (std::pair<int, std::int64_t>{1, 1000})) << "the thief takes the oldest";
    EXPECT_EQ(pool.queues["Pool::w2"].pendingCount(), 1u) << "a searcher that found work wakes the next";
    pool.queues["Pool::w0"].runNext();
    EXPECT_EQ(pool.journal.done.back(), (std::pair<int, std::int64_t>{0, 1249})) << "the owner takes the newest";

    pool.queues.drain();
    // The set drops repeated ids while the journal keeps them. Equal sizes of 251, the root plus
    // 250 subtasks, mean that each was done once.
    std::set<std::int64_t> ids;
    for (auto [core, id] : pool.journal.done)
        ids.insert(id);
    EXPECT_EQ(pool.journal.done.size(), 251u);
    EXPECT_EQ(ids.size(), 251u) << "no task done twice";
    EXPECT_EQ(pool.controller->waitingTaskCount(), 0);
    EXPECT_EQ(pool.completions, 1);
    EXPECT_TRUE(pool.completedOnControllerQueue);
}

TEST(ObjectWorkersControllerTest, AWorkerWhoseDequeWasStolenEmptyFindsNothingAndSleeps)
{
    Pool pool({numberTask(1, 3)});
    pool.controller->start();
    pool.queues["Pool"].runUntilIdle();
    pool.queues["Pool::w0"].runNext();  // task 1: 1000, 1001, 1002 on w0's deque; w1 woken
    pool.queues["Pool::w1"].runNext();  // steals 1000, wakes w2
    pool.queues["Pool::w2"].runNext();  // w3 has nothing: steals 1001 from w0, wakes w3
    pool.queues["Pool::w3"].runNext();  // steals 1002
    EXPECT_EQ(pool.controller->waitingTaskCount(), 0);
    // All three subtasks left w0's deque by theft. Its own next turn has been queued since task 1
    // and has not run yet.
    EXPECT_EQ(pool.controller->workers()[0]->waitingCount(), 0u);
    pool.queues["Pool::w0"].runNext();  // its deque stolen empty: nothing anywhere, so it sleeps
    EXPECT_EQ(pool.queues["Pool::w0"].pendingCount(), 0u);
    EXPECT_EQ(pool.completions, 0) << "three workers have a turn to end";
    pool.queues.drain();
    // The draining adds no entry to the journal: the turns left over find no task and merely put
    // their workers to sleep.
    EXPECT_EQ((std::vector<std::pair<int, std::int64_t>>{{0, 1}, {1, 1000}, {2, 1001}, {3, 1002}}), pool.journal.done);
    EXPECT_EQ(pool.completions, 1);
}

TEST(ObjectWorkersControllerTest, CancelWhileWorkersAreBusyCompletesOnceAfterTheirTurnsEnd)
{
    std::vector<ObjectTaskPtr> tasks;
    for (int i = 0; i < 10; ++i)
        tasks.push_back(numberTask(i));
    Pool pool(std::move(tasks), 2);
    pool.controller->start();
    // Runs the start-up work only. The worker queues are separate executors and stay put until the
    // test steps them.
    pool.queues["Pool"].runUntilIdle();  // the tasks on w0's deque, w1 woken for the second
    pool.queues["Pool::w0"].runNext();   // task 9, the newest
    pool.queues["Pool::w1"].runNext();   // task 0, stolen
    pool.controller->cancel();
    // Carries out the cancel on the controller queue. Until this runs, the workers have not been
    // told.
    pool.queues["Pool"].runUntilIdle();
    EXPECT_EQ(pool.completions, 0) << "both workers have a turn queued";
    EXPECT_TRUE(pool.controller->workers()[0]->isCanceled());

    // Lets w0 end its queued turn, then lets the controller queue handle whatever that turn
    // posted. The completion must still hold back for w1.
    pool.queues["Pool::w0"].runUntilIdle();
    pool.queues["Pool"].runUntilIdle();
    EXPECT_EQ(pool.completions, 0) << "one worker is still awake";
    pool.queues["Pool::w1"].runUntilIdle();
    pool.queues.drain();
    EXPECT_EQ(pool.completions, 1);
    // Ten tasks were handed in and two were done, one from each end of the deque. Tasks 1 to 8 are
    // the ones dropped.
    EXPECT_EQ((std::vector<std::pair<int, std::int64_t>>{{0, 9}, {1, 0}}), pool.journal.done)
        << "no task is taken after cancel";
    EXPECT_EQ(pool.controller->waitingTaskCount(), 0) << "the waiting tasks are dropped";

    pool.controller->cancel();
    pool.queues.drain();
    EXPECT_EQ(pool.completions, 1) << "cancel after completion changes nothing";
}

TEST(ObjectWorkersControllerTest, ACancelledWorkerDropsItsWaitingSubtasks)
{
    Pool pool({numberTask(1, 3)}, 1);
    pool.controller->start();
    pool.queues["Pool"].runUntilIdle();
    // Does task 1, which leaves 1000, 1001 and 1002 waiting on the deque of the sole worker. These
    // came from a running task, unlike the initial tasks in the test above.
    pool.queues["Pool::w0"].runNext();
    pool.controller->cancel();
    pool.queues["Pool"].runUntilIdle();
    pool.queues.drain();
    EXPECT_EQ(pool.completions, 1);
    EXPECT_EQ(pool.journal.done.size(), 1u) << "only the task begun before the cancel";
    EXPECT_EQ(pool.controller->waitingTaskCount(), 0);
}

TEST(ObjectWorkersControllerTest, CancelBeforeStartCompletesWithoutHandingOutTasks)
{
    Pool pool({numberTask(1), numberTask(2)});
    // No queue has run at this point, so the cancel is in place before start() is even asked for.
    // The owner must still get its one completion.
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
    // The root and its three subtasks are all done, so a pool asked for zero workers must still
    // have made at least one.
    EXPECT_EQ(pool.journal.done.size(), 4u);
}

TEST(ObjectWorkersControllerTest, DroppingTheControllerFreesThePoolOnceQueuedWorkRan)
{
    Pool pool({numberTask(1, 5)});
    // Watches the controller without keeping it alive. It expires after the drain only if no
    // worker, queue or callback still holds a strong reference, for instance through a cycle.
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
    // The mutex guards busy and open. The two atomic counters are changed after a core has let go
    // of the mutex.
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
            // Counts arrivals and does not go down again. While the gate is shut each worker is
            // stuck in its first task, so four workers bring it to exactly 4.
            ++m_gate.busy;
            m_gate.changed.notify_all();
            // Waiting releases the mutex, which lets the other cores arrive and be counted. A core
            // that comes after the opening finds the condition true and passes straight through.
            m_gate.changed.wait(lock, [&] { return m_gate.open; });
        }
        // Read after the gate has opened, so a cancel applied while the core was blocked is
        // visible here.
        if (isCanceled())
            ++m_gate.canceledSeen;
        // Offers a subtask even after a cancel. If the pool ran it, the count of done tasks would
        // rise above the number of blocked workers.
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
    // The journal, mutex and condition variable are declared outside the block because the cores
    // and the callback refer to them for as long as the pool lives.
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
        // Declared after the controller, so it is released first and the mutex is free when the
        // controller is dropped.
        std::unique_lock lock(mutex);
        finished.wait(lock, [&] { return completions > 0; });
    }
    std::lock_guard lock(journal.mutex);
    EXPECT_EQ(journal.done.size(), 1555u);
    // Which workers took part is up to the threads' timing here (a worker steals
    // only while idle); CancelWhileAllWorkersAreBusy shows that all four do.
    std::set<std::int64_t> ids;
    for (auto [core, id] : journal.done)
        ids.insert(id);
    EXPECT_EQ(ids.size(), 1555u) << "no task done twice";
    EXPECT_EQ(completions, 1);
}

namespace {

// Tasks with ids from one counter; the core records every id it did, so a
// test sees a task lost (missing id) or done twice (repeated id).
struct ShapeTask final : ObjectTask {
    // The id is passed in, not computed from the parent's: multiplying by 1000 at each level would
    // overflow long before the 20000 levels of the deep chain.
    ShapeTask(std::int64_t idValue, int childrenValue, int depthValue)
        : id(idValue), children(childrenValue), depth(depthValue)
    {}
    std::int64_t id;
    int children;
    int depth;
};

struct Ledger {
    // Starts at 1 because runShape() gives the root id 0, so n tasks carry the ids 0 to n - 1.
    // Atomic because several workers make subtasks at once.
    std::atomic<std::int64_t> nextId{1};
    std::mutex mutex;
    std::vector<std::int64_t> done;
    // Cancel the pool once this many tasks are done (0: never).
    std::size_t cancelAfter = 0;
    // Weak, so that the ledger, which outlives runShape(), does not keep the pool alive.
    std::weak_ptr<ObjectWorkersController> pool;
};

class ShapeCore final : public ObjectWorkerCore {
public:
    explicit ShapeCore(Ledger& ledger) : m_ledger(ledger) {}
    void processTask(const ObjectTaskPtr& task, const SubtaskCreator& creator, const Completion& completion) override
    {
        const auto& t = static_cast<const ShapeTask&>(*task);
        // The children are handed over before the task counts as done, so a cancel from this task
        // finds them already with the pool.
        if (t.depth > 0)
            for (int i = 0; i < t.children; ++i)
                creator(std::make_shared<ShapeTask>(m_ledger.nextId++, t.children, t.depth - 1));
        std::size_t doneCount = 0;
        {
            std::lock_guard lock(m_ledger.mutex);
            m_ledger.done.push_back(t.id);
            // Adding and counting under one lock gives each task a different count. Exactly one
            // task can then match cancelAfter, and cancel() is called once, from a worker's turn
            // and outside the lock.
            doneCount = m_ledger.done.size();
        }
        if (m_ledger.cancelAfter != 0 && doneCount == m_ledger.cancelAfter)
            if (auto pool = m_ledger.pool.lock())
                pool->cancel();
        completion();
    }

private:
    Ledger& m_ledger;
};

class ShapeFactory final : public ObjectTaskFactory {
public:
    explicit ShapeFactory(Ledger& ledger) : m_ledger(ledger) {}
    std::unique_ptr<ObjectWorkerCore> createWorker() override { return std::make_unique<ShapeCore>(m_ledger); }

private:
    Ledger& m_ledger;
};

// Runs a pool of `workers` over one root task of that shape on real threads
// and waits for its completion; answers how often it completed.
int runShape(Ledger& ledger, int workers, int children, int depth)
{
    // The callback refers to these locals, so the function may not return while a completion could
    // still run.
    std::mutex mutex;
    std::condition_variable finished;
    int completions = 0;
    auto controller = ObjectWorkersController::create("ShapePool", std::make_shared<ShapeFactory>(ledger), workers,
                                                      {std::make_shared<ShapeTask>(0, children, depth)},
                                                      [&](ObjectWorkersController& c) {
                                                          EXPECT_EQ(c.sleepingWorkerCount(), c.workers().size());
                                                          std::lock_guard lock(mutex);
                                                          ++completions;
                                                          // Notified with the mutex held, so the waiting
                                                          // thread cannot return and destroy the condition
                                                          // variable during the call.
                                                          finished.notify_all();
                                                      });
    // Must come before start(): the cores read this pointer without a lock, and an empty one would
    // make them skip the cancel.
    ledger.pool = controller;
    controller->start();
    {
        std::unique_lock lock(mutex);
        finished.wait(lock, [&] { return completions > 0; });
    }
    // Whatever the last turns queued has run once the controller queue is passed.
    controller->workQueue()->sync([] {});
    std::lock_guard lock(mutex);
    return completions;
}

// Every id from 0 to last exactly once.
void expectEachTaskOnce(Ledger& ledger, std::int64_t count)
{
    std::lock_guard lock(ledger.mutex);
    // Sorts a copy, which leaves the ledger in the order the tasks were done.
    std::vector<std::int64_t> sorted = ledger.done;
    std::sort(sorted.begin(), sorted.end());
    // Taken together, the right size, no repeats, a lowest id of 0 and a highest of count - 1
    // leave room for no gap: the ids are exactly 0 to count - 1.
    EXPECT_EQ(static_cast<std::int64_t>(sorted.size()), count);
    EXPECT_TRUE(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end()) << "a task done twice";
    EXPECT_EQ(std::set<std::int64_t>(sorted.begin(), sorted.end()).size(), sorted.size());
    // front() and back() are undefined on an empty vector. If nothing was done, the size check
    // above has already failed for any count but 0.
    if (!sorted.empty()) {
        EXPECT_EQ(sorted.front(), 0);
        EXPECT_EQ(sorted.back(), count - 1) << "a task lost";
    }
}

}  // namespace

// The shapes that stress the deques: a chain (one task waiting at a time,
// always on the deque of the worker that just ran, so every other steal finds
// nothing or takes it from under its owner), one task with very many subtasks
// (one deque stolen from by every worker at once), and a bushy tree.
TEST(ObjectWorkersControllerThreadTest, EveryTaskIsDoneExactlyOnceWhateverTheShape)
{
    struct Shape {
        const char* name;
        int workers;
        int children;
        int depth;
        // The sum of children to the power of each level from 0 to depth: the chain has 1 + 20000
        // tasks, the bushy tree 37449.
        std::int64_t tasks;
    } const shapes[] = {
        {"deep chain", 4, 1, 20000, 20001},
        {"very many subtasks", 8, 30000, 1, 30001},
        {"bushy tree", 16, 8, 5, 1 + 8 + 64 + 512 + 4096 + 32768},
        {"one worker", 1, 5, 4, 1 + 5 + 25 + 125 + 625},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.name);
        // A new ledger for each shape, since its ids have to start again from the beginning.
        Ledger ledger;
        EXPECT_EQ(runShape(ledger, shape.workers, shape.children, shape.depth), 1);
        expectEachTaskOnce(ledger, shape.tasks);
    }
}

TEST(ObjectWorkersControllerThreadTest, CancelMidWayCompletesOnceAndDoesNoTaskTwice)
{
    Ledger ledger;
    ledger.cancelAfter = 2000;
    EXPECT_EQ(runShape(ledger, 8, 6, 6), 1);
    std::lock_guard lock(ledger.mutex);
    const std::size_t total = 1 + 6 + 36 + 216 + 1296 + 7776 + 46656;
    // The count may pass 2000, as other workers can finish the tasks they hold when the cancel
    // arrives. The full tree has 55987 tasks, which leaves plenty to drop.
    EXPECT_GE(ledger.done.size(), 2000u);
    EXPECT_LT(ledger.done.size(), total) << "the tasks waiting at the cancel are dropped";
    EXPECT_EQ(std::set<std::int64_t>(ledger.done.begin(), ledger.done.end()).size(), ledger.done.size());
}

TEST(ObjectWorkersControllerThreadTest, CancelWhileAllWorkersAreBusy)
{
    BlockingCore::Gate gate;
    std::mutex mutex;
    std::condition_variable finished;
    int completions = 0;
    // Starts at -1, a value no count of done tasks can have.
    int doneAtCompletion = -1;
    std::vector<ObjectTaskPtr> tasks;
    // Twenty tasks for four workers, so sixteen are still waiting when all four are blocked.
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
    // Returns once the queue has run what was ahead of it, the cancel included. Opening the gate
    // earlier could let a core read isCanceled() too soon, and canceledSeen would fall short of 4.
    controllerQueue.sync([] {});
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(completions, 0);
    }
    {
        // Changed under the mutex, so a core that has just found the gate shut and is about to
        // sleep cannot miss the notification.
        std::lock_guard lock(gate.mutex);
        gate.open = true;
        gate.changed.notify_all();
    }
    std::unique_lock lock(mutex);
    finished.wait(lock, [&] { return completions > 0; });
    // Exactly 4 also shows that neither the sixteen waiting tasks nor the four subtasks offered
    // after the cancel were done.
    EXPECT_EQ(doneAtCompletion, 4) << "the completion waits for every busy worker";
    EXPECT_EQ(gate.canceledSeen.load(), 4);
    // The callback locks this mutex, so a second completion would block the controller queue, and
    // sync() would wait forever if the test still held it.
    lock.unlock();
    controllerQueue.sync([] {});
    EXPECT_EQ(completions, 1);
}
