#pragma once

// The shared body of the actions a group's row sends about its group (the
// file-group and same-name-group requests): the group's tracker, the caller's
// completion, the group found again through the tracker when the action runs,
// and the completion posted to the main queue.
//
// The row makes one action per use and pushes it; the model runs run() once,
// on its serial queue, and flushes the change center afterwards. The action
// holds no group: a group destroyed meanwhile is simply not found.

#include "model/changes/AppContentModelChangeCenter.h"
#include "model/items/DisplayListModelProxyInterface.h"
#include "model/requests/AppContentModelActionPushable.h"
#include "model/selection/SelectionBag.h"

#include <functional>
#include <memory>
#include <utility>

namespace tdl::categories {

template <typename Group, typename Completion> class TrackedGroupAction : public model::AppContentModelActionPushable {
public:
    using Tracker = model::AppContentModelChangeCenter::Tracker;

    TrackedGroupAction(Tracker tracker, Completion completion)
        : m_tracker(std::move(tracker)), m_completion(std::move(completion))
    {}

    const Tracker& tracker() const override { return m_tracker; }
    const Completion& completion() const { return m_completion; }

    // The block keeps the action alive until it has run.
    std::function<void()> performBlock() const override
    {
        auto self = std::static_pointer_cast<const TrackedGroupAction>(shared_from_this());
        return [self] { self->run(); };
    }

protected:
    // The model work, on the model queue.
    virtual void run() const = 0;
    // The live group registered under the tracker, or null.
    std::shared_ptr<Group> group() const { return m_tracker.template contentProvider<Group>(); }
    // Calls the completion later on the main queue with `args` (copied).
    template <typename... Args> void completeOnMainQueue(Args... args) const
    {
        if (!m_completion)
            return;
        m_tracker.changeCenter()->mainQueue()->async(
            [completion = m_completion, args...]() mutable { completion(std::move(args)...); });
    }

    // The bodies both group kinds share (each used only by the action whose
    // completion fits). The files request: the group's file list and bag, or
    // an empty structure and no bag; on the model queue.
    void answerFilesStructure() const
    {
        if (!m_completion)
            return;
        if (const auto found = group())
            m_completion(found->displayStructure(), found->selectionBag());
        else
            m_completion(std::make_shared<model::DisplayListStructure>(), nullptr);
    }
    // Deselect all: every selected file of the group, then the completion.
    void deselectGroup() const
    {
        if (const auto found = group())
            found->selectionBag()->deselectAll([](const model::SelectionBag::ItemPtr&) { return true; });
        completeOnMainQueue();
    }

private:
    Tracker m_tracker;
    Completion m_completion;
};

}  // namespace tdl::categories
