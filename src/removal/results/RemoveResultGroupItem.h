#pragma once
#include "removal/results/RemoveListNode.h"
#include <string>

namespace tdl::removal {

// The header over the removed or the failed rows after a run with both.
class RemoveResultGroupItem final : public RemoveListNode {
public:
    RemoveResultGroupItem(bool success, RemoveListNodes displayItems)
        : m_displayItems(std::move(displayItems)), m_success(success)
    {}
    bool success() const { return m_success; }
    const RemoveListNodes& displayItems() const { return m_displayItems; }
    std::string title() const { return m_success ? "Removed" : "Not Removed"; }

private:
    RemoveListNodes m_displayItems;
    bool m_success;
};

}  // namespace tdl::removal
