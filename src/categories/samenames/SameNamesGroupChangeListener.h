#pragma once

#include "categories/samenames/SameNamesGroupChangeType.h"

namespace tdl::categories {

class SameNamesGroupItem;

// The same-names model. Held weakly; told on the thread that changed the group.
class SameNamesGroupChangeListener {
public:
    virtual ~SameNamesGroupChangeListener() = default;
    virtual void groupDidChange(SameNamesGroupItem& group, SameNamesGroupChangeType change) = 0;
};

}  // namespace tdl::categories
