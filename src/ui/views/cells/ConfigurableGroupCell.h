#pragma once

#include "displaylists/items/GroupDisplayItem.h"

#include <memory>

namespace tdl::ui {

// The group cells of the duplicates and photo-session group lists take their
// group through this one call.
class ConfigurableGroupCell {
public:
    virtual ~ConfigurableGroupCell() = default;
    virtual void configure(std::shared_ptr<displaylists::GroupDisplayItem> item) = 0;
};

}  // namespace tdl::ui
