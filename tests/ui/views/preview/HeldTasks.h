#pragma once

// An executor that keeps every task until the test runs it, in whatever
// order the test chooses: as a worker it stands for a pool whose reads finish
// in any order, as the main queue for answers arriving in any order.

#include "foundation/Executor.h"

#include <cstddef>
#include <deque>
#include <stdexcept>

namespace tdl::uitest {

class HeldTasks final : public foundation::SerialExecutor {
public:
    void async(foundation::Task task) override { m_tasks.push_back(std::move(task)); }
    void asyncAfter(foundation::Duration, foundation::Task task) override { async(std::move(task)); }
    void sync(foundation::Task task) override { task(); }
    bool isCurrent() const override { return m_running; }

    std::size_t size() const { return m_tasks.size(); }
    // Runs the task posted `index`-th among those waiting (0 the oldest).
    void run(std::size_t index)
    {
        if (index >= m_tasks.size())
            throw std::out_of_range("no such task");
        foundation::Task task = std::move(m_tasks[index]);
        m_tasks.erase(m_tasks.begin() + static_cast<std::ptrdiff_t>(index));
        m_running = true;
        task();
        m_running = false;
    }
    void runOldest() { run(0); }
    void runNewest() { run(m_tasks.size() - 1); }
    // Runs every task, oldest first, including those they post.
    void runAll()
    {
        while (!m_tasks.empty())
            run(0);
    }

private:
    std::deque<foundation::Task> m_tasks;
    bool m_running = false;
};

}  // namespace tdl::uitest
