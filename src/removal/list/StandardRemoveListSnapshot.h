#pragma once
// Pictures of a remove list taken on the model queue, for the display items
// of the remove sheet. Plain values: they hold trackers and copies, never a
// list or a row, so they may be read on any thread once made; the display
// lists turn them into main-thread objects there.
#include "model/changes/AppContentModelChangeCenter.h"
#include "model/items/ItemConvertibleToRemoveListModelItem.h"
#include "removal/list/RemoveItemData.h"
#include "removal/list/RemoveListView.h"
#include "removal/list/StandardRemoveListData.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tdl::removal {

struct SimpleRemoveItemDisplayContent {
    bool isDirectory = false;
    std::string url;
    std::int64_t size = 0;  // bytes
    std::optional<model::SimpleRemoveItemDisplayContentConfigurator::Date> contentModificationDate;
};

// One row as it stood: its tracker (later contents come through the change
// center under that id), its fixed content and its published data.
struct RemoveItemSnapshot {
    model::AppContentModelChangeCenter::Tracker tracker;
    SimpleRemoveItemDisplayContent content;
    RemoveItemData data;
};

// The rows for one view mode, in the list's order, with their states when
// taken: what the structure of the remove sheet is arranged from.
struct RemoveListRowsSnapshot {
    RemoveListView viewMode = RemoveListView::outline;
    std::vector<RemoveItemSnapshot> rows;
};

// What a display item of the list is made from.
struct StandardRemoveListSnapshot {
    model::AppContentModelChangeCenter::Tracker tracker;
    StandardRemoveListData data;
    // Shared with the list's cache (and so with every display item made
    // before the next view-mode write).
    std::shared_ptr<const RemoveListRowsSnapshot> structure;
};

}  // namespace tdl::removal
