#pragma once

// The remove sheet's requests as its gateway builds them, for the tests below
// the widgets: each goes through the list's or the row's tracker to the model.

#include "displaylists/removal/RemoveDisplayItem.h"
#include "displaylists/removal/StandardRemoveListDisplayItem.h"
#include "removal/requests/RemoveItemSelectPushable.h"
#include "removal/requests/SelectAllItemsOfRemoveListRequest.h"
#include "removal/requests/StartRemoveAppContentModelActionPushable.h"

#include <memory>

namespace tdl::displaylists::testing {

inline void startRemove(const RemoveViewRepresentation& list, removal::RemoveMode mode,
                        removal::PermanentRemovalConsent consent = {})
{
    const auto& standard = dynamic_cast<const StandardRemoveListDisplayItem&>(list);
    std::make_shared<removal::StartRemoveAppContentModelActionPushable>(standard.tracker(), mode, std::move(consent))
        ->push();
}

inline void setAllSelected(const RemoveViewRepresentation& list, bool selected)
{
    const auto& standard = dynamic_cast<const StandardRemoveListDisplayItem&>(list);
    std::make_shared<removal::SelectAllItemsOfRemoveListRequest>(standard.tracker(), selected)->push();
}

inline void setRowSelected(const RemoveItem& row, bool selected)
{
    const auto& item = dynamic_cast<const RemoveDisplayItem&>(row);
    std::make_shared<removal::RemoveItemSelectPushable>(item.displayTracker(), selected)->push();
}

}  // namespace tdl::displaylists::testing
