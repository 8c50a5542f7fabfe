#include "displaylists/removal/OutlineItem.h"

namespace tdl::displaylists {

void OutlineItem::buildDisplayItems()
{
    // Each node's list depends only on its own children, so the order the
    // nodes are filled in does not matter.
    std::vector<OutlineItem*> pending{this};
    while (!pending.empty()) {
        OutlineItem* node = pending.back();
        pending.pop_back();
        std::vector<std::shared_ptr<BaseListDisplayItem>> items;
        items.reserve(node->m_outlines.size() + node->m_files.size());
        items.insert(items.end(), node->m_outlines.begin(), node->m_outlines.end());
        items.insert(items.end(), node->m_files.begin(), node->m_files.end());
        node->setDisplayItems(std::move(items));
        for (const auto& outline : node->m_outlines)
            pending.push_back(outline.get());
    }
}

}  // namespace tdl::displaylists
