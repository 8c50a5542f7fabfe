#pragma once
#include "model/requests/AppContentModelActionPushable.h"
#include "removal/list/StandardRemoveList.h"

namespace tdl::removal {

// The remove sheet's start button: starts a run of the remove list under the
// tracker's id, on the model queue. Nothing happens when the list is gone or
// a run of it is under way. `consent` names the items without a usable Trash
// that the user agreed to remove for good, asked before the start.
class StartRemoveAppContentModelActionPushable final : public model::AppContentModelActionPushable {
public:
    StartRemoveAppContentModelActionPushable(model::AppContentModelChangeCenter::Tracker tracker, RemoveMode removeMode,
                                             PermanentRemovalConsent consent)
        : m_tracker(std::move(tracker)), m_removeMode(removeMode), m_consent(std::move(consent))
    {}
    const model::AppContentModelChangeCenter::Tracker& tracker() const override { return m_tracker; }
    std::function<void()> performBlock() const override
    {
        auto self = std::static_pointer_cast<const StartRemoveAppContentModelActionPushable>(shared_from_this());
        return [self] {
            if (auto list = self->m_tracker.contentProvider<StandardRemoveList>())
                list->startRemove(self->m_removeMode, self->m_consent);
        };
    }

private:
    model::AppContentModelChangeCenter::Tracker m_tracker;
    RemoveMode m_removeMode;
    PermanentRemovalConsent m_consent;
};

}  // namespace tdl::removal
