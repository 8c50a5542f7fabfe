#pragma once
#include "model/requests/AppContentModelActionPushable.h"
#include "removal/list/StandardRemoveList.h"

namespace tdl::removal {

// The remove sheet's start button: starts a run of the remove list under the
// tracker's id, on the model queue. Nothing happens when the list is gone or
// a run of it is under way. `question` is asked on the model queue.
class StartRemoveAppContentModelActionPushable final : public model::AppContentModelActionPushable {
public:
    StartRemoveAppContentModelActionPushable(model::AppContentModelChangeCenter::Tracker tracker, RemoveMode removeMode,
                                             UnableToMoveToTrashRequest unableToMoveToTrashRequest)
        : m_tracker(std::move(tracker)), m_removeMode(removeMode),
          m_unableToMoveToTrashRequest(std::move(unableToMoveToTrashRequest))
    {}
    const model::AppContentModelChangeCenter::Tracker& tracker() const override { return m_tracker; }
    std::function<void()> performBlock() const override
    {
        auto self = std::static_pointer_cast<const StartRemoveAppContentModelActionPushable>(shared_from_this());
        return [self] {
            if (auto list = self->m_tracker.contentProvider<StandardRemoveList>())
                list->startRemove(self->m_removeMode, self->m_unableToMoveToTrashRequest);
        };
    }

private:
    model::AppContentModelChangeCenter::Tracker m_tracker;
    RemoveMode m_removeMode;
    UnableToMoveToTrashRequest m_unableToMoveToTrashRequest;
};

}  // namespace tdl::removal
