#pragma once

#include "displaylists/items/BaseListDisplayItem.h"

#include <QMenu>

#include <memory>

namespace tdl::ui {

// Builds the context menu of one row. Main thread.
class CommonOutlineViewMenuBuilder {
public:
    virtual ~CommonOutlineViewMenuBuilder() = default;
    // No menu for rows that have none.
    virtual std::unique_ptr<QMenu> menuForItem(const std::shared_ptr<displaylists::BaseListDisplayItem>& item) = 0;
};

}  // namespace tdl::ui
