#pragma once
#include "removal/results/FolderItem.h"

namespace tdl::removal {

// One folder level of the outline.
class OutlineItem final : public FolderItem {
public:
    using FolderItem::FolderItem;
    void addOutline(std::shared_ptr<OutlineItem> outline) { m_outlines.push_back(std::move(outline)); }
    void addFile(std::shared_ptr<RemoveListNode> file) { m_files.push_back(std::move(file)); }
    const std::vector<std::shared_ptr<OutlineItem>>& outlines() const { return m_outlines; }
    // Depth first: sub-folders before files, each in the order added.
    void buildDisplayItems();

private:
    std::vector<std::shared_ptr<OutlineItem>> m_outlines;
    RemoveListNodes m_files;
};

}  // namespace tdl::removal
