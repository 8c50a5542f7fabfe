#pragma once
#include "model/requests/ContinuousUnfailableActionState.h"
#include <cstdint>

namespace tdl::removal {

// What a remove list publishes through the change center. Before a run the
// totals are those of the selection; from a run's first update on they are
// the removed count and size.
struct StandardRemoveListData {
    model::ContinuousUnfailableActionState state = model::ContinuousUnfailableActionState::base();
    int failedToRemoveItemsCount = 0;
    int successfullyRemovedItemsCount = -1;
    std::int64_t totalSize = 0;  // bytes
    int totalCount = 0;
    bool isAllItemsSelected = true;
    bool hasSelectedItem = false;
};

}  // namespace tdl::removal
