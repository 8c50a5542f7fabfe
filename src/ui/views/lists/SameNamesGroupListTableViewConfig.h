#pragma once

#include "ui/views/lists/DisplayListOutlineViewConfig.h"

namespace tdl::ui {

// The group list of the same-names page, optionally in sections: 46-pixel
// group rows, 30-pixel section rows that are never selected; Space goes to
// the list's listener. Main thread.
class SameNamesGroupListTableViewConfig final : public DisplayListOutlineViewConfig {
public:
    void configure(CommonOutlineView& outlineView) override;
    qreal heightOfRow(const Item& item) override;
    bool heightFollowsItemClass() const override { return true; }
    bool isGroupItem(const Item& item) override;
    CellPainter* view(const Item& item, CommonOutlineView& outlineView) override;
    TableRowView* rowView(const Item& item, CommonOutlineView& outlineView) override;
    bool shouldSelectItem(const Item& item, CommonOutlineView& outlineView) override;
    bool forwardsSpaceKeyToListener() const override { return true; }
};

}  // namespace tdl::ui
