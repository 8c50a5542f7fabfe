#pragma once
#include "removal/results/RemoveListNode.h"
#include <string>

namespace tdl::removal {

// A folder of the arranged list, holding the rows (or, in the outline, the
// sub-folders and rows) below it.
class FolderItem : public RemoveListNode {
public:
    explicit FolderItem(std::string path) : m_path(std::move(path)) {}
    const std::string& path() const { return m_path; }
    RemoveListNodes& displayItems() { return m_displayItems; }
    const RemoveListNodes& displayItems() const { return m_displayItems; }

private:
    RemoveListNodes m_displayItems;
    std::string m_path;
};

}  // namespace tdl::removal
