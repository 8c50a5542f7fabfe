#pragma once
#include "model/requests/AppContentModelActionPushable.h"
#include "removal/list/SimpleRemoveItem.h"

namespace tdl::removal {

// A row's check box: sets the row under the tracker's id, which passes the
// value on to the category's file item. Nothing when the row is gone.
class RemoveItemSelectPushable final : public model::AppContentModelActionPushable {
public:
    RemoveItemSelectPushable(model::AppContentModelChangeCenter::Tracker tracker, bool isSelected)
        : m_tracker(std::move(tracker)), m_isSelected(isSelected)
    {}
    const model::AppContentModelChangeCenter::Tracker& tracker() const override { return m_tracker; }
    std::function<void()> performBlock() const override
    {
        auto self = std::static_pointer_cast<const RemoveItemSelectPushable>(shared_from_this());
        return [self] {
            if (auto item = self->m_tracker.contentProvider<SimpleRemoveItem>())
                item->setIsSelected(self->m_isSelected);
        };
    }

private:
    model::AppContentModelChangeCenter::Tracker m_tracker;
    bool m_isSelected;
};

}  // namespace tdl::removal
