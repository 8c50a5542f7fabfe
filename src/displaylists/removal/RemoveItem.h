#pragma once

#include "displaylists/items/BaseListDisplayItem.h"
#include "foundation/WeakObjects.h"
#include "removal/results/RemoveItemState.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace tdl::displaylists {

class RemoveItem;

// Told on the main thread after the model published a row's new content.
class RemoveItemListener {
public:
    virtual ~RemoveItemListener() = default;
    virtual void removeItemChanged(RemoveItem& item) = 0;
};

// What a row of the remove sheet shows for a folder or a file; the widgets
// turn it into a picture (the folder icon, or the icon of the file type).
struct RemoveItemIcon {
    bool isFolder = false;
    // The name's extension without the dot; empty for none.
    std::string fileExtension;
    friend bool operator==(const RemoveItemIcon&, const RemoveItemIcon&) = default;
};

// One file row of a remove list. A tick is a request of the sheet's gateway;
// isSelected() keeps the old value until the model's content comes back.
// Main thread.
class RemoveItem : public virtual BaseListDisplayItem {
public:
    using Date = std::chrono::system_clock::time_point;

    virtual foundation::WeakObjects<RemoveItemListener>& listeners() = 0;
    virtual const removal::RemoveItemState& state() const = 0;
    // A run started while the row was unchecked.
    virtual bool removeStartedSkippingCurrentItem() const = 0;
    // The file's path (exact bytes).
    virtual const std::string& url() const = 0;
    virtual bool isDirectory() const = 0;
    virtual std::int64_t size() const = 0;  // bytes
    virtual std::optional<Date> contentModificationDate() const = 0;
    virtual bool isSelected() const = 0;
    virtual RemoveItemIcon icon() const = 0;
};

}  // namespace tdl::displaylists
