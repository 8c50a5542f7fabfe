#pragma once
#include "removal/results/RemoveItemState.h"

namespace tdl::removal {

// What a remove-list row publishes through the change center.
struct RemoveItemData {
    bool selected = true;
    RemoveItemState state;
    // A run started while the row was unchecked.
    bool removeStartedSkippingCurrentItem = false;
};

}  // namespace tdl::removal
