#pragma once

#include "foundation/Executor.h"
#include "platform/api/AlertPresenter.h"
#include "removal/list/UnableToMoveToTrashResponse.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tdl::ui {

// The texts of the question asked when some items of a run have no usable
// Trash: it names those items only (one by name, several by number) and says
// that the rest of the run still goes to the Trash. `itemsInRun` is the
// number of items the run removes, those without a Trash included.
platform::AlertContent removePermanentlyQuestionContent(const std::vector<std::string>& pathsWithoutTrash,
                                                        int itemsInRun);

// Carries the permanent-removal question from the model queue to the sheet on
// the main thread and the user's answer back.
//
// The remove list calls the question on the model queue, synchronously, and
// starts the run with its answer, so the model queue must wait; the main
// thread must not, since it runs the alert. The model queue therefore posts
// the asking to the main queue and blocks on an answer slot of its own, which
// the alert's completion fills on the main thread. The main thread never
// waits for the model queue here, so neither side can hold up the other.
//
// Every question is answered exactly once, whatever happens to the sheet:
// `close()` (the sheet going away, on the main thread) answers every waiting
// question "use the default", and so does a question whose posted task was
// dropped unrun (the slot's last holder answers it), or one asked on the
// main thread itself (waiting there would stop the alert it waits for).
class RemovePermanentlyQuestion final : public std::enable_shared_from_this<RemovePermanentlyQuestion> {
public:
    // Shows the question on the main thread and calls `answer` once, later,
    // on the main thread.
    using Asker = std::function<void(const std::vector<std::string>& pathsWithoutTrash,
                                     std::function<void(removal::UnableToMoveToTrashResponse)> answer)>;

    // Made on the main thread, whose id it keeps.
    static std::shared_ptr<RemovePermanentlyQuestion> create(std::shared_ptr<foundation::Executor> mainQueue,
                                                             Asker asker);

    // The callback handed to the remove list; any thread but the main one.
    removal::UnableToMoveToTrashRequest request();
    // Main thread: answers every waiting question with the default and asks
    // no more.
    void close();
    // Main thread: how many questions wait for the user.
    int waitingCount() const;

private:
    class Slot;
    RemovePermanentlyQuestion(std::shared_ptr<foundation::Executor> mainQueue, Asker asker);
    removal::UnableToMoveToTrashResponse ask(const std::vector<std::string>& paths);

    const std::shared_ptr<foundation::Executor> m_mainQueue;
    const std::thread::id m_mainThread;
    // Used on the main thread only; cleared by close().
    Asker m_asker;
    mutable std::mutex m_mutex;
    bool m_closed = false;                       // under m_mutex
    std::vector<std::shared_ptr<Slot>> m_slots;  // under m_mutex: the questions waiting
};

}  // namespace tdl::ui
