#pragma once

#include "ui/views/lists/DisplayListOutlineViewConfig.h"

namespace tdl::ui {

// The group list of the duplicates and photo-session pages, optionally in
// sections: 46-pixel group rows (named by file or by date), 30-pixel section
// rows that are never selected; Space goes to the list's listener, which
// moves to the file list and previews. Main thread.
class GroupListTableViewConfig final : public DisplayListOutlineViewConfig {
public:
    static QString rowViewIdentifier() { return QStringLiteral("duplicateGroupRowView"); }
    static QString sectionRowViewIdentifier() { return QStringLiteral("sectionRowViewIdentifier"); }

    void configure(CommonOutlineView& outlineView) override;
    qreal heightOfRow(const Item& item) override;
    bool heightFollowsItemClass() const override { return true; }
    bool isGroupItem(const Item& item) override;
    CellPainter* view(const Item& item, CommonOutlineView& outlineView) override;
    TableRowView* rowView(const Item& item, CommonOutlineView& outlineView) override;
    bool shouldSelectItem(const Item& item, CommonOutlineView& outlineView) override;
    bool forwardsSpaceKeyToListener() const override { return true; }

    // Row painters shared by both group lists.
    static TableRowView* groupListRowView(bool isSection, const Item& item, CommonOutlineView& outlineView);
};

}  // namespace tdl::ui
