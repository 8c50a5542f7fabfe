#pragma once

#include "categories/groups/GroupChangeType.h"

namespace tdl::categories {

class GroupItem;

// The model that holds a group (duplicates, photo sessions). Held weakly;
// told on the thread that changed the group.
class GroupChangeListener {
public:
    virtual ~GroupChangeListener() = default;
    virtual void groupDidChange(GroupItem& group, GroupChangeType change) = 0;
};

}  // namespace tdl::categories
