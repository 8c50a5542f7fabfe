/*
 * Tells an outline view how to show same-name groups and their sections. configure() registers one
 * cell painter for each of the two kinds, and view() fetches them by the same identifiers,
 * choosing by the item's class. Row painters are not made here: rowView() borrows those of
 * GroupListTableViewConfig, so a change to them affects both lists.
 */
#include "ui/views/lists/SameNamesGroupListTableViewConfig.h"

#include "displaylists/items/SameNamesGroupDisplayItem.h"
#include "displaylists/sections/SameNamesGroupDisplayItemSectionImpl.h"
#include "ui/views/cells/SameNamesGroupDisplayItemCellPainter.h"
#include "ui/views/cells/SameNamesSectionDisplayItemCellPainter.h"
#include "ui/views/lists/GroupListTableViewConfig.h"
#include "ui/views/outline/CommonOutlineView.h"

namespace tdl::ui {

using namespace displaylists;

namespace {

// Both tests answer false for an empty item, which then gets the fallback height, no cell and no
// selection.
bool isGroup(const DisplayListOutlineViewConfig::Item& item)
{
    return dynamic_cast<const SameNamesGroupDisplayItem*>(item.get()) != nullptr;
}

bool isSection(const DisplayListOutlineViewConfig::Item& item)
{
    return dynamic_cast<const SameNamesGroupDisplayItemSectionImpl*>(item.get()) != nullptr;
}

}  // namespace

void SameNamesGroupListTableViewConfig::configure(CommonOutlineView& outlineView)
{
    outlineView.setIndentationPerLevel(0);
    outlineView.setAllowsEmptySelection(false);
    outlineView.registerCellPainter(SameNamesGroupDisplayItemCellPainter::reuseIdentifier(),
                                    [] { return std::make_unique<SameNamesGroupDisplayItemCellPainter>(); });
    outlineView.registerCellPainter(SameNamesSectionDisplayItemCellPainter::reuseIdentifier(),
                                    [] { return std::make_unique<SameNamesSectionDisplayItemCellPainter>(); });
}

qreal SameNamesGroupListTableViewConfig::heightOfRow(const Item& item)
{
    // These are the same heights as in GroupListTableViewConfig, whose row painters draw these
    // rows too; 17 is left for items of neither kind.
    if (isGroup(item))
        return 46;
    return isSection(item) ? 30 : 17;
}

bool SameNamesGroupListTableViewConfig::isGroupItem(const Item& item)
{
    return isSection(item);
}

bool SameNamesGroupListTableViewConfig::shouldSelectItem(const Item& item, CommonOutlineView&)
{
    return isGroup(item);
}

CellPainter* SameNamesGroupListTableViewConfig::view(const Item& item, CommonOutlineView& outlineView)
{
    if (auto group = std::dynamic_pointer_cast<SameNamesGroupDisplayItem>(item)) {
        auto* cell = dynamic_cast<SameNamesGroupDisplayItemCellPainter*>(
            outlineView.makeView(SameNamesGroupDisplayItemCellPainter::reuseIdentifier()));
        // Without a painter of the expected class the group is not handed over and the caller
        // receives null.
        if (cell)
            cell->configure(std::move(group));
        return cell;
    }
    if (const auto* section = dynamic_cast<const SameNamesGroupDisplayItemSectionImpl*>(item.get())) {
        auto* cell = dynamic_cast<SameNamesSectionDisplayItemCellPainter*>(
            outlineView.makeView(SameNamesSectionDisplayItemCellPainter::reuseIdentifier()));
        if (cell)
            cell->configure(*section);
        return cell;
    }
    return nullptr;
}

TableRowView* SameNamesGroupListTableViewConfig::rowView(const Item& item, CommonOutlineView& outlineView)
{
    // The row kind is decided here because the shared code does not know these item classes. An
    // empty item counts as a group row and would be dereferenced there, so `item` must be set.
    return GroupListTableViewConfig::groupListRowView(isSection(item), item, outlineView);
}

}  // namespace tdl::ui
