#pragma once

#include "displaylists/items/BaseListDisplayItem.h"
#include "model/requests/AppContentModelActionPushable.h"

#include <optional>

namespace tdl::displaylists {

// The row the user selected in a list, sent to the list's proxy: run on the
// model queue, it records the model item of that row (none clears the
// selection). Carries the row's id, not the row, which stays on the main thread.
class PushableRequestToSetSelectionIntoContainer final : public model::AppContentModelActionPushable {
public:
    PushableRequestToSetSelectionIntoContainer(Tracker tracker, std::optional<Id> selectedItem)
        : m_tracker(std::move(tracker)), m_selectedItem(selectedItem)
    {}
    const Tracker& tracker() const override { return m_tracker; }
    std::function<void()> performBlock() const override;

private:
    Tracker m_tracker;
    std::optional<Id> m_selectedItem;
};

}  // namespace tdl::displaylists
