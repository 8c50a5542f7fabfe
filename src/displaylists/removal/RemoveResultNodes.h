#pragma once

#include "displaylists/items/BaseListDisplayItem.h"

#include <memory>
#include <string>
#include <vector>

namespace tdl::displaylists {

// A folder row of the remove sheet (folders and outline views): its path and
// the rows under it. Main thread.
class FolderDisplayItem : public virtual BaseListDisplayItem {
public:
    virtual const std::vector<std::shared_ptr<BaseListDisplayItem>>& displayItems() const = 0;
    // Exact bytes; empty for the outline's hidden root.
    virtual const std::string& path() const = 0;
};

// The header over the rows of one result after a run with both results:
// "Removed" when `success`, else "Not Removed". Main thread.
class RemoveResultGroupItem final : public BaseListDisplayItem {
public:
    RemoveResultGroupItem(bool success, std::vector<std::shared_ptr<BaseListDisplayItem>> displayItems)
        : m_displayItems(std::move(displayItems)), m_success(success)
    {}
    const std::vector<std::shared_ptr<BaseListDisplayItem>>& displayItems() const { return m_displayItems; }
    bool success() const { return m_success; }
    std::string title() const { return m_success ? "Removed" : "Not Removed"; }

private:
    std::vector<std::shared_ptr<BaseListDisplayItem>> m_displayItems;
    bool m_success;
};

}  // namespace tdl::displaylists
