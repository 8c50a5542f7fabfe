#pragma once

// A group of copies of which auto-selection must leave at least one file
// unselected. Called on the model's serial queue only.

#include "autoselection/interfaces/AutoselectableItem.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tdl::autoselection {

class AutoselectionGroup {
public:
    virtual ~AutoselectionGroup() = default;
    // Every file of the group, selected or not, in the group's own order.
    virtual AutoselectableItems getItems() const = 0;
    // The group's identity.
    virtual std::int64_t getGroupID() const = 0;
    // Number of files in the group.
    virtual std::int64_t getTotalCount() const = 0;
    // Number of the group's files that are selected now.
    virtual std::int64_t getSelectedCountWithDuplicatesFolderContent() const = 0;
};

using AutoselectionGroupPtr = std::shared_ptr<AutoselectionGroup>;
using AutoselectionGroups = std::vector<AutoselectionGroupPtr>;

}  // namespace tdl::autoselection
