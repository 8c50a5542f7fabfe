#pragma once

#include "displaylists/removal/FolderItem.h"

namespace tdl::displaylists {

// One folder level of the remove sheet's outline: its sub-folders and the
// rows that lie in it directly, each in the order added. Main thread.
class OutlineItem final : public FolderItem {
public:
    using FolderItem::FolderItem;

    void addOutline(std::shared_ptr<OutlineItem> outline) { m_outlines.push_back(std::move(outline)); }
    void addFile(std::shared_ptr<BaseListDisplayItem> file) { m_files.push_back(std::move(file)); }
    const std::vector<std::shared_ptr<OutlineItem>>& outlines() const { return m_outlines; }
    const std::vector<std::shared_ptr<BaseListDisplayItem>>& files() const { return m_files; }

    // Fills displayItems() of this node and of every node below it: the
    // sub-folders first, then the files. Walks without recursion, so a tree
    // as deep as a scan can reach does not exhaust the stack.
    void buildDisplayItems();

private:
    std::vector<std::shared_ptr<OutlineItem>> m_outlines;
    std::vector<std::shared_ptr<BaseListDisplayItem>> m_files;
};

}  // namespace tdl::displaylists
