#pragma once

#include "displaylists/removal/RemoveResultNodes.h"

namespace tdl::displaylists {

// A folder row of the remove sheet's folders view: the rows whose parent is
// `path`, in the order added. Made by the structure that shows it, on the
// main thread.
class FolderItem : public FolderDisplayItem {
public:
    explicit FolderItem(std::string path) : m_path(std::move(path)) {}

    const std::vector<std::shared_ptr<BaseListDisplayItem>>& displayItems() const override { return m_displayItems; }
    const std::string& path() const override { return m_path; }
    void addDisplayItem(std::shared_ptr<BaseListDisplayItem> item) { m_displayItems.push_back(std::move(item)); }

protected:
    void setDisplayItems(std::vector<std::shared_ptr<BaseListDisplayItem>> items) { m_displayItems = std::move(items); }

private:
    std::vector<std::shared_ptr<BaseListDisplayItem>> m_displayItems;
    const std::string m_path;
};

}  // namespace tdl::displaylists
