#pragma once

#include "categories/samenames/SameNamesGroupChangeType.h"

#include <memory>

namespace tdl::categories {

class SameNamesGroupItem;

// The same-names model. Held weakly; told on the thread that changed the group.
class SameNamesGroupChangeListener {
public:
    virtual ~SameNamesGroupChangeListener() = default;
    virtual void groupDidChange(SameNamesGroupItem& group, SameNamesGroupChangeType change) = 0;
    // The group's own auto-select request: select the copies among the files
    // of this one group, in one batch update of the bags. Model queue.
    virtual void autoselectGroup(const std::shared_ptr<SameNamesGroupItem>& group) = 0;
};

}  // namespace tdl::categories
