#pragma once

#include "foundation/Executor.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

namespace tdl::foundation {

// A named serial queue backed by one thread of its own.
// Destroying the queue drops the tasks that have not started, waits for the
// running one and joins the thread (when destroyed from its own thread, the
// thread is detached instead and ends after the current task).
class SerialQueue final : public SerialExecutor {
public:
    explicit SerialQueue(std::string name);
    ~SerialQueue() override;
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    void async(Task task) override;
    void asyncAfter(Duration delay, Task task) override;
    void sync(Task task) override;
    bool isCurrent() const override;

    const std::string& name() const { return m_name; }

private:
    struct Entry {
        TimePoint due;
        std::uint64_t sequence;
        Task task;
    };
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const
        {
            return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
        }
    };
    struct State;

    void post(TimePoint due, Task task);
    static void run(std::shared_ptr<State> state);

    std::string m_name;
    std::shared_ptr<State> m_state;
    std::thread m_thread;
};

}  // namespace tdl::foundation
