/*
 * Tells an outline view how to show duplicate groups and the sections above them. configure()
 * registers the cell painters under the identifiers that view() asks for, so a painter added in
 * one place is needed in the other. The item's class decides between group and section, and a
 * group's name type then picks its cell. groupListRowView() is static and takes the row kind as a
 * flag, which lets a list with other item classes share the same row painters.
 */
#include "ui/views/lists/GroupListTableViewConfig.h"

#include "displaylists/items/GroupDisplayItem.h"
#include "displaylists/sections/DuplicatesSectionDisplayItemImpl.h"
#include "ui/views/cells/DuplicatesGroupDisplayItemCellPainter.h"
#include "ui/views/cells/DuplicatesSectionDisplayItemCellPainter.h"
#include "ui/views/cells/GroupWithDateTitleCellPainter.h"
#include "ui/views/lists/OutlineRowPlacement.h"
#include "ui/views/outline/CommonOutlineView.h"
#include "ui/views/rows/DuplicatesGroupRowView.h"
#include "ui/views/rows/DuplicatesSectionRowView.h"

namespace tdl::ui {

using namespace displaylists;

namespace {

bool isGroup(const DisplayListOutlineViewConfig::Item& item)
{
    return dynamic_cast<const GroupDisplayItem*>(item.get()) != nullptr;
}

bool isSection(const DisplayListOutlineViewConfig::Item& item)
{
    return dynamic_cast<const DuplicatesSectionDisplayItemImpl*>(item.get()) != nullptr;
}

}  // namespace

void GroupListTableViewConfig::configure(CommonOutlineView& outlineView)
{
    outlineView.setIndentationPerLevel(0);
    outlineView.setAllowsEmptySelection(false);
    outlineView.registerCellPainter(DuplicatesGroupDisplayItemCellPainter::reuseIdentifier(),
                                    [] { return std::make_unique<DuplicatesGroupDisplayItemCellPainter>(); });
    outlineView.registerCellPainter(GroupWithDateTitleCellPainter::reuseIdentifier(),
                                    [] { return std::make_unique<GroupWithDateTitleCellPainter>(); });
    outlineView.registerCellPainter(DuplicatesSectionDisplayItemCellPainter::reuseIdentifier(),
                                    [] { return std::make_unique<DuplicatesSectionDisplayItemCellPainter>(); });
}

// heightFollowsItemClass() answers true for this list, so the height must depend on the item's
// class alone. A height that varied with the item's data or its row would break that promise.
// Items of neither class, and empty ones, get 17.
qreal GroupListTableViewConfig::heightOfRow(const Item& item)
{
    if (isGroup(item))
        return 46;
    return isSection(item) ? 30 : 17;
}

bool GroupListTableViewConfig::isGroupItem(const Item& item)
{
    return isSection(item);
}

bool GroupListTableViewConfig::shouldSelectItem(const Item& item, CommonOutlineView&)
{
    return isGroup(item);
}

CellPainter* GroupListTableViewConfig::view(const Item& item, CommonOutlineView& outlineView)
{
    if (auto group = std::dynamic_pointer_cast<GroupDisplayItem>(item)) {
        if (group->nameType() == model::GroupNameType::date) {
            auto* cell = dynamic_cast<GroupWithDateTitleCellPainter*>(
                outlineView.makeView(GroupWithDateTitleCellPainter::reuseIdentifier()));
            if (cell)
                cell->configure(std::move(group));
            // Null when the outline view yields no painter of this class for the identifier; the
            // group is then not handed over.
            return cell;
        }
        auto* cell = dynamic_cast<DuplicatesGroupDisplayItemCellPainter*>(
            outlineView.makeView(DuplicatesGroupDisplayItemCellPainter::reuseIdentifier()));
        if (cell)
            cell->configure(std::move(group));
        return cell;
    }
    if (const auto* section = dynamic_cast<const DuplicatesSectionDisplayItemImpl*>(item.get())) {
        auto* cell = dynamic_cast<DuplicatesSectionDisplayItemCellPainter*>(
            outlineView.makeView(DuplicatesSectionDisplayItemCellPainter::reuseIdentifier()));
        if (cell)
            cell->configure(*section);
        return cell;
    }
    return nullptr;
}

// The caller states the row kind because item classes differ between the lists. For a group row
// `item` must not be empty, since it is dereferenced to find its place; a section row does not use
// it.
TableRowView* GroupListTableViewConfig::groupListRowView(bool sectionRow, const Item& item,
                                                         CommonOutlineView& outlineView)
{
    if (sectionRow) {
        // The painter is looked up by identifier and class first and made only when that fails, so
        // the identifier has to be set before the outline view takes ownership.
        if (auto* rowView =
                dynamic_cast<DuplicatesSectionRowView*>(outlineView.rowViewWithIdentifier(sectionRowViewIdentifier())))
            return rowView;
        auto made = std::make_unique<DuplicatesSectionRowView>();
        made->setIdentifier(sectionRowViewIdentifier());
        return outlineView.addRowView(std::move(made));
    }
    auto* rowView = dynamic_cast<DuplicatesGroupRowView*>(outlineView.rowViewWithIdentifier(rowViewIdentifier()));
    if (!rowView) {
        auto made = std::make_unique<DuplicatesGroupRowView>();
        made->setIdentifier(rowViewIdentifier());
        rowView = static_cast<DuplicatesGroupRowView*>(outlineView.addRowView(std::move(made)));
    }
    // Set on every call, for the painter is shared between group rows and would otherwise keep the
    // previous row's answer.
    rowView->setDrawSeparator(OutlineRowPlacement::shouldDrawGroupRowSeparator(*item, outlineView));
    return rowView;
}

TableRowView* GroupListTableViewConfig::rowView(const Item& item, CommonOutlineView& outlineView)
{
    return groupListRowView(isSection(item), item, outlineView);
}

}  // namespace tdl::ui
