#pragma once

#include "categories/groups/GroupChangeType.h"

#include <memory>

namespace tdl::categories {

class GroupItem;

// The model that holds a group (duplicates, photo sessions). Held weakly;
// told on the thread that changed the group.
class GroupChangeListener {
public:
    virtual ~GroupChangeListener() = default;
    virtual void groupDidChange(GroupItem& group, GroupChangeType change) = 0;
    // The group's own auto-select request: select the copies of this one
    // group by the rules, in one batch update of the bags. Model queue.
    virtual void autoselectGroup(const std::shared_ptr<GroupItem>& group) = 0;
};

}  // namespace tdl::categories
