#pragma once

namespace tdl::categories {

// What a group tells its listener.
enum class GroupChangeType : int {
    itemRemoved = 0,
    itemAdded = 1,
    // Under the selected-files view the group started or stopped showing.
    changedFilterVisibility = 2,
};

}  // namespace tdl::categories
