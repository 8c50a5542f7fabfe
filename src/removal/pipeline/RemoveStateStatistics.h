/*
 * A plain value that reports how far a remove run has come; a default one holds the base state and
 * zeros.
 */
#pragma once

#include "model/requests/ContinuousUnfailableActionState.h"

#include <cstdint>

namespace tdl::removal {

// Where a run stands.
struct RemoveStateStatistics {
    model::ContinuousUnfailableActionState state = model::ContinuousUnfailableActionState::base();
    int failedToRemoveItemsCount = 0;
    int successfullyRemovedItemsCount = 0;
    std::int64_t removedTotalSize = 0;  // bytes
};

}  // namespace tdl::removal
