#pragma once
#include "removal/list/SimpleRemoveItem.h"
#include "removal/results/RemoveListNode.h"

namespace tdl::removal {

// A file row of an arranged remove list.
class RemoveRowNode final : public RemoveListNode {
public:
    explicit RemoveRowNode(std::shared_ptr<SimpleRemoveItem> item) : m_item(std::move(item)) {}
    const std::shared_ptr<SimpleRemoveItem>& item() const { return m_item; }

private:
    std::shared_ptr<SimpleRemoveItem> m_item;
};

}  // namespace tdl::removal
