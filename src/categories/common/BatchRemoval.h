#pragma once

// The batch-removal mode of a group class: while a batch runs, a group that
// loses files is noted once instead of telling its listener at every file;
// when the batch ends, each noted group is told once, in the order it was
// first noted. A batch belongs to the thread that runs it (removals on other
// threads are told at once), and a batch started inside a running one joins
// it. Each group class has its own mode (Group is the class).

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tdl::categories {

template <typename Group> class BatchRemoval {
public:
    // Runs `block`, then calls `tell` for every group noted in it.
    static void perform(const std::function<void()>& block, const std::function<void(Group&)>& tell)
    {
        State& batch = state();
        if (batch.running) {
            block();
            return;
        }
        batch.running = true;
        block();
        batch.running = false;
        // Taken first: a group told now may start the next batch.
        std::vector<std::shared_ptr<Group>> taken = std::exchange(batch.pending, {});
        batch.pendingSet.clear();
        for (const auto& group : taken)
            tell(*group);
    }
    static bool isRunning() { return state().running; }
    // True (and the group noted, kept alive until told) when a batch runs on this thread.
    static bool defer(const std::shared_ptr<Group>& group)
    {
        State& batch = state();
        if (!batch.running)
            return false;
        if (batch.pendingSet.insert(group.get()).second)
            batch.pending.push_back(group);
        return true;
    }

private:
    struct State {
        bool running = false;
        std::vector<std::shared_ptr<Group>> pending;
        std::unordered_set<const Group*> pendingSet;
    };
    static State& state()
    {
        thread_local State batch;
        return batch;
    }
};

// Sums of real file sizes: passing the 64-bit range is a programming error.
inline std::int64_t checkedSizeSum(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        std::abort();
    return sum;
}

}  // namespace tdl::categories
