#pragma once

#include "displaylists/items/AbstractDisplayItem.h"
#include "displaylists/removal/RemoveItem.h"
#include "removal/list/StandardRemoveListSnapshot.h"

#include <memory>

namespace tdl::displaylists {

// The row of one file of a remove list. The path, kind, size and date are
// fixed when made; the check box, state and skip flag follow the model's
// row through the change center. A tick is a request of the sheet's gateway;
// isSelected() keeps the old value until the model publishes back.
// Main thread only, from creation on.
class RemoveDisplayItem final : public AbstractDisplayItem<removal::RemoveItemData, RemoveItemListener>,
                                public RemoveItem {
public:
    // Observes the row's id from now on.
    static std::shared_ptr<RemoveDisplayItem> create(const removal::RemoveItemSnapshot& row);

    foundation::WeakObjects<RemoveItemListener>& listeners() override { return AbstractDisplayItem::listeners(); }
    const removal::RemoveItemState& state() const override { return content().state; }
    bool removeStartedSkippingCurrentItem() const override { return content().removeStartedSkippingCurrentItem; }
    const std::string& url() const override { return m_content.url; }
    bool isDirectory() const override { return m_content.isDirectory; }
    std::int64_t size() const override { return m_content.size; }
    std::optional<Date> contentModificationDate() const override { return m_content.contentModificationDate; }
    bool isSelected() const override { return content().selected; }
    // A folder whatever its name; else the extension of the file's name.
    RemoveItemIcon icon() const override;

private:
    explicit RemoveDisplayItem(const removal::RemoveItemSnapshot& row);
    void notifyListener(RemoveItemListener& listener) override { listener.removeItemChanged(*this); }

    const removal::SimpleRemoveItemDisplayContent m_content;
};

}  // namespace tdl::displaylists
