#pragma once

#include "foundation/Executor.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tdl::foundation {

class OperationQueue;

// One unit of work for an OperationQueue. Subclass and override main(), or use
// BlockOperation. An operation runs once; when cancelled before it starts it
// does not run main() but still finishes (dependants go ahead). A running
// operation sees the cancel through isCancelled().
class Operation : public std::enable_shared_from_this<Operation> {
public:
    virtual ~Operation() = default;

    void cancel() { m_cancelled.store(true); }
    bool isCancelled() const { return m_cancelled.load(); }
    bool isFinished() const;

    // The operation waits until `other` has finished. Add before it is queued.
    void addDependency(std::shared_ptr<Operation> other);

protected:
    virtual void main() = 0;

private:
    friend class OperationQueue;
    bool isReady() const;
    void start();
    void onFinish(std::function<void()> callback);

    std::atomic<bool> m_cancelled{false};
    mutable std::mutex m_mutex;
    bool m_finished = false;
    bool m_dependenciesWatched = false;  // the queue asked to hear when they finish
    std::vector<std::shared_ptr<Operation>> m_dependencies;
    std::vector<std::function<void()>> m_finishCallbacks;
};

class BlockOperation final : public Operation {
public:
    explicit BlockOperation(Task block) : m_block(std::move(block)) {}

protected:
    void main() override { m_block(); }

private:
    Task m_block;
};

// Runs operations at most `maxConcurrentOperationCount` at a time, in the order
// they were added among those that are ready. By default it uses threads of its
// own; tests pass an executor (a ManualExecutor) to run operations where they
// drain it. Destroying the queue drops the operations that have not started and
// waits for the running ones.
class OperationQueue final {
public:
    OperationQueue(std::string name, int maxConcurrentOperationCount, std::shared_ptr<Executor> runner = nullptr);
    ~OperationQueue();
    OperationQueue(const OperationQueue&) = delete;
    OperationQueue& operator=(const OperationQueue&) = delete;

    void addOperation(std::shared_ptr<Operation> operation);
    std::shared_ptr<Operation> addOperation(Task block);
    void cancelAllOperations();
    // Blocks until every queued operation has finished. Not for a queue whose
    // runner is drained by the calling thread.
    void waitUntilAllOperationsAreFinished();

    const std::string& name() const { return m_name; }

private:
    struct State;
    static void dispatch(const std::shared_ptr<State>& state);

    std::string m_name;
    std::shared_ptr<State> m_state;
};

}  // namespace tdl::foundation
