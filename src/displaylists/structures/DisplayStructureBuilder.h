#pragma once

#include "displaylists/proxies/DisplayListSnapshot.h"
#include "displaylists/structures/ListStructureDisplayItem.h"

#include <memory>

namespace tdl::displaylists {

// Turns a proxy's snapshot into a structure of display items, on the main
// thread: rows from the proxy's store, sections from a divider made for this
// build (so "today" is the clock's today now), same-name files gathered by copies.
class DisplayStructureBuilder final {
public:
    struct Built {
        std::shared_ptr<ListStructureDisplayItem> structure;
        // The row of the snapshot's selected item, when it is listed.
        std::shared_ptr<BaseListDisplayItem> selectedItem;
    };
    static Built build(const DisplayListSnapshot& snapshot);
};

}  // namespace tdl::displaylists
