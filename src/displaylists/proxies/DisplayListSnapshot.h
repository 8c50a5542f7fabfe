#pragma once

#include "displaylists/items/BaseListDisplayItem.h"
#include "displaylists/items/DisplayListsEnvironment.h"
#include "model/items/DisplayListModelProxyInterface.h"

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tdl::displaylists {

class DisplayItemsStore;
class ListStructureDisplayItem;
class OutlineRows;

// A structure of display items made from a snapshot (DisplayStructureBuilder).
struct BuiltStructure {
    std::shared_ptr<ListStructureDisplayItem> structure;
    // The row of the snapshot's selected item, when it is listed.
    std::shared_ptr<BaseListDisplayItem> selectedItem;
    // The structure's rows as an outline shows them, walked with it.
    std::shared_ptr<const OutlineRows> rows;
};

// How a proxy's visible rows are laid out.
enum class ListShape {
    flat,
    sectionedFiles,    // file rows, in sections when the list has a divider
    duplicatesGroups,  // duplicates group rows, in sections
    sameNamesGroups,   // same-name group rows, in sections
    sameNamesFiles,    // one same-name group's files, gathered by copies
};

// One visible row as the model queue saw it.
struct DisplayRow {
    Id id;
    // Rises with every addition to the proxy: an item added again gets a new row object.
    std::uint64_t entry = 0;
    // The model item's display content (FileItemDisplayContent, ...).
    std::any content;
    // Identifies a same-name file's duplicates group (same-name file lists only).
    std::optional<std::uintptr_t> duplicateGroup;
};

// The content a list proxy publishes: an immutable picture of its visible
// rows taken on the model queue, and, while a root node of the proxy lives,
// the structure of display items built from them there too, so the main
// thread only swaps it in. It holds no model item. A snapshot without a
// prepared structure is built on the main thread when a node first reads it.
// Safe to read on any thread.
struct DisplayListSnapshot {
    explicit DisplayListSnapshot(Tracker tracker) : proxyTracker(std::move(tracker)) {}

    Tracker proxyTracker;
    // Rises with every snapshot of the proxy, in the order their rows were read.
    std::uint64_t generation = 0;
    ListShape shape = ListShape::flat;
    model::SectionsDividerKind divider = model::SectionsDividerKind::none;
    bool duplicatesScanningEnabled = false;
    // Empty once `prepared` holds what they made.
    std::vector<DisplayRow> rows;
    // No filter text and no selection option hid a row: the rows are every item the proxy holds.
    bool listsEveryItem = false;
    std::optional<Id> selectedRow;
    // The proxy's rows, shared by every root node it makes and every build.
    std::shared_ptr<DisplayItemsStore> store;
    std::shared_ptr<const DisplayListsEnvironment> environment;
    // Built with the snapshot, off the main thread; none when no node was there to show it.
    std::optional<BuiltStructure> prepared;
};

}  // namespace tdl::displaylists
