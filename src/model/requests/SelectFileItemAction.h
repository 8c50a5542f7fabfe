#pragma once

#include "model/requests/AppContentModelActionPushable.h"
#include "model/selection/Selectable.h"

#include <concepts>
#include <memory>

namespace tdl::model {

// Sets the selection of one model item (a file row's check box). `Item` is
// the type registered under the tracker's id: FileItem, or the same-name item.
template <typename Item>
requires std::derived_from<Item, Selectable>
class SelectFileItemAction final : public AppContentModelActionPushable {
public:
    SelectFileItemAction(AppContentModelChangeCenter::Tracker tracker, bool selected)
        : m_tracker(std::move(tracker)), m_selected(selected)
    {}

    const AppContentModelChangeCenter::Tracker& tracker() const override { return m_tracker; }
    bool selected() const { return m_selected; }

    // The block keeps the action alive until it runs. An item that has gone,
    // or an id now registered to another type, leaves nothing to do.
    std::function<void()> performBlock() const override
    {
        auto self = std::static_pointer_cast<const SelectFileItemAction>(shared_from_this());
        return [self] {
            if (auto item = self->m_tracker.template contentProvider<Item>())
                item->setIsSelected(self->m_selected);
        };
    }

private:
    AppContentModelChangeCenter::Tracker m_tracker;
    bool m_selected;
};

}  // namespace tdl::model
