#pragma once
#include "model/requests/AppContentModelActionPushable.h"
#include "removal/list/StandardRemoveList.h"

namespace tdl::removal {

// Checks (or, with `selected` false, unchecks) every row of the remove list
// under the tracker's id, on the model queue; nothing when the list is gone.
class SelectAllItemsOfRemoveListRequest : public model::AppContentModelActionPushable {
public:
    explicit SelectAllItemsOfRemoveListRequest(model::AppContentModelChangeCenter::Tracker tracker,
                                               bool selected = true)
        : m_tracker(std::move(tracker)), m_selected(selected)
    {}
    const model::AppContentModelChangeCenter::Tracker& tracker() const override { return m_tracker; }
    std::function<void()> performBlock() const override
    {
        auto self = std::static_pointer_cast<const SelectAllItemsOfRemoveListRequest>(shared_from_this());
        return [self] {
            if (auto list = self->m_tracker.contentProvider<StandardRemoveList>())
                self->m_selected ? list->selectAll() : list->deselectAll();
        };
    }

private:
    model::AppContentModelChangeCenter::Tracker m_tracker;
    bool m_selected;
};

}  // namespace tdl::removal
