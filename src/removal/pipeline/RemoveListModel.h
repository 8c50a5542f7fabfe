#pragma once

#include "foundation/WeakObjects.h"
#include "removal/pipeline/RemoveListModelListener.h"

namespace tdl::removal {

// One remove run.
class RemoveListModel {
public:
    virtual ~RemoveListModel() = default;
    // Used on the notification queue only.
    virtual foundation::WeakObjects<RemoveListModelListener>& listeners() = 0;
    // Begins the run; false (and nothing happens) when this run was started before.
    virtual bool start() = 0;
};

}  // namespace tdl::removal
