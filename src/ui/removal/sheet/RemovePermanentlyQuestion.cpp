#include "ui/removal/sheet/RemovePermanentlyQuestion.h"

#include "removal/pipeline/RemoveMode.h"
#include "ui/views/cells/FileRowCellDrawing.h"

#include <algorithm>

namespace tdl::ui {

using removal::UnableToMoveToTrashResponse;

platform::AlertContent removePermanentlyQuestionContent(const std::vector<std::string>& pathsWithoutTrash,
                                                        int itemsInRun)
{
    const std::string trash = removal::trashDisplayName();
    const auto count = static_cast<int>(pathsWithoutTrash.size());
    platform::AlertContent content;
    content.messageText = "Cannot move to " + trash;
    std::string text;
    if (count == 1) {
        // Line breaks in a name would split the question; the name stays plain text.
        const std::string name = FileRowCellDrawing::fileNameWithoutLineBreaks(pathsWithoutTrash.front()).toStdString();
        text = "\"" + name + "\" cannot be moved to " + trash + ".\n";
        text += "Would you like to remove \"" + name + "\"?\nYou cannot undo this action.";
    } else {
        const std::string number = std::to_string(count);
        text = number + " items cannot be moved to " + trash + ".\n";
        text += "Would you like to remove \"" + number + "\" items?\nYou cannot undo this action.";
    }
    const int others = itemsInRun - count;
    if (others == 1)
        text += "\nThe other item is moved to the " + trash + ".";
    else if (others > 1)
        text += "\nThe other " + std::to_string(others) + " items are moved to the " + trash + ".";
    content.informativeText = std::move(text);
    content.buttons = {"Yes", "No"};
    return content;
}

// One waiting question. The first answer counts; the waiter blocks until one came.
class RemovePermanentlyQuestion::Slot final {
public:
    void answer(UnableToMoveToTrashResponse response)
    {
        {
            std::lock_guard lock(m_mutex);
            if (m_answer)
                return;
            m_answer = response;
        }
        m_answered.notify_all();
    }
    UnableToMoveToTrashResponse wait()
    {
        std::unique_lock lock(m_mutex);
        m_answered.wait(lock, [this] { return m_answer.has_value(); });
        return *m_answer;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_answered;
    std::optional<UnableToMoveToTrashResponse> m_answer;
};

namespace {

// Held by the posted task and then by the alert's completion: when its last
// copy goes unanswered (the task was dropped, the alert never answered), the
// question gets the default, so the model queue is never left waiting.
template <typename SlotT> struct AnswerGuard {
    explicit AnswerGuard(std::shared_ptr<SlotT> answered) : slot(std::move(answered)) {}
    AnswerGuard(const AnswerGuard&) = delete;
    AnswerGuard& operator=(const AnswerGuard&) = delete;
    ~AnswerGuard() { slot->answer(UnableToMoveToTrashResponse::useDefault); }
    std::shared_ptr<SlotT> slot;
};

}  // namespace

std::shared_ptr<RemovePermanentlyQuestion> RemovePermanentlyQuestion::create(
    std::shared_ptr<foundation::Executor> mainQueue, Asker asker)
{
    return std::shared_ptr<RemovePermanentlyQuestion>(
        new RemovePermanentlyQuestion(std::move(mainQueue), std::move(asker)));
}

RemovePermanentlyQuestion::RemovePermanentlyQuestion(std::shared_ptr<foundation::Executor> mainQueue, Asker asker)
    : m_mainQueue(std::move(mainQueue)), m_mainThread(std::this_thread::get_id()), m_asker(std::move(asker))
{}

removal::UnableToMoveToTrashRequest RemovePermanentlyQuestion::request()
{
    return [self = shared_from_this()](const std::vector<std::string>& paths) { return self->ask(paths); };
}

UnableToMoveToTrashResponse RemovePermanentlyQuestion::ask(const std::vector<std::string>& paths)
{
    if (paths.empty() || std::this_thread::get_id() == m_mainThread)
        return UnableToMoveToTrashResponse::useDefault;
    auto slot = std::make_shared<Slot>();
    {
        std::lock_guard lock(m_mutex);
        if (m_closed)
            return UnableToMoveToTrashResponse::useDefault;
        m_slots.push_back(slot);
    }
    auto guard = std::make_shared<AnswerGuard<Slot>>(slot);
    m_mainQueue->async([self = shared_from_this(), guard = std::move(guard), paths]() mutable {
        // Main thread.
        {
            std::lock_guard lock(self->m_mutex);
            if (self->m_closed || !self->m_asker)
                return;  // the guard answers the default as it goes
        }
        self->m_asker(
            paths, [guard = std::move(guard)](UnableToMoveToTrashResponse response) { guard->slot->answer(response); });
    });
    const auto answer = slot->wait();
    std::lock_guard lock(m_mutex);
    m_slots.erase(std::remove(m_slots.begin(), m_slots.end(), slot), m_slots.end());
    return answer;
}

void RemovePermanentlyQuestion::close()
{
    std::vector<std::shared_ptr<Slot>> waiting;
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
        waiting = m_slots;
    }
    m_asker = nullptr;
    for (const auto& slot : waiting)
        slot->answer(UnableToMoveToTrashResponse::useDefault);
}

int RemovePermanentlyQuestion::waitingCount() const
{
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_slots.size());
}

}  // namespace tdl::ui
