#pragma once

#include "model/app/DisplayElement.h"

namespace tdl::ui {

// Told by a selection-state bar when a removal took every file of its
// category; the coordinator then shows the category's empty state. Main thread.
class FullRemoveActionListener {
public:
    virtual ~FullRemoveActionListener() = default;
    virtual void allItemsRemoved(model::DisplayElement element) = 0;
};

}  // namespace tdl::ui
