/*
 * Describes a list of files under section headings to the outline view, deciding by the item's
 * class: FileItemDisplayImpl is a selectable file row, GroupListDisplayItem a heading, and other
 * items get neither cell nor row view. configure() has to run first, since it registers the cell
 * painters that view() later requests by identifier and gives the menu selection its outline view.
 * Row views are not registered but made on demand and then looked up by identifier.
 */
#include "ui/views/lists/FileListTableViewConfig.h"

#include "ui/views/cells/FileListDisplayItemCellPainter.h"
#include "ui/views/cells/GroupListDisplayItemCellPainter.h"
#include "ui/views/lists/OutlineRowPlacement.h"
#include "ui/views/outline/CommonOutlineView.h"
#include "ui/views/rows/FileListDisplayItemRowView.h"
#include "ui/views/rows/FileListSectionItemRowView.h"

namespace tdl::ui {

using namespace displaylists;

FileListTableViewConfig::FileListTableViewConfig(
    bool showDayTime, std::weak_ptr<GroupListDisplayItemCellPainterActionProvider> actionProvider)
    : m_showDayTime(showDayTime)
{
    setActionProvider(std::move(actionProvider));
}

void FileListTableViewConfig::configure(CommonOutlineView& outlineView)
{
    m_menuSelection.setOutlineView(&outlineView);
    outlineView.setIndentationPerLevel(0);
    outlineView.setAllowsEmptySelection(false);
    outlineView.registerCellPainter(FileListDisplayItemCellPainter::reuseIdentifier(),
                                    [] { return std::make_unique<FileListDisplayItemCellPainter>(); });
    outlineView.registerCellPainter(GroupListDisplayItemCellPainter::reuseIdentifier(),
                                    [] { return std::make_unique<GroupListDisplayItemCellPainter>(); });
}

// A heading with two files takes 30 + 52 + 52 = 134 pixels. A null item fails both casts and gets
// 17.
qreal FileListTableViewConfig::heightOfRow(const Item& item)
{
    if (dynamic_cast<const FileItemDisplayImpl*>(item.get()))
        return 52;
    if (dynamic_cast<const GroupListDisplayItem*>(item.get()))
        return 30;
    return 17;
}

bool FileListTableViewConfig::isGroupItem(const Item& item)
{
    return dynamic_cast<const GroupListDisplayItem*>(item.get()) != nullptr;
}

bool FileListTableViewConfig::shouldSelectItem(const Item& item, CommonOutlineView&)
{
    // Headings are refused, so with a heading in row 0 the controller's initial selection falls on
    // the file in row 1.
    return dynamic_cast<const FileItemDisplayImpl*>(item.get()) != nullptr;
}

TableRowView* FileListTableViewConfig::rowView(const Item& item, CommonOutlineView& outlineView)
{
    if (dynamic_cast<const FileItemDisplayImpl*>(item.get())) {
        auto* rowView =
            dynamic_cast<FileListDisplayItemRowView*>(outlineView.rowViewWithIdentifier(rowViewIdentifier()));
        // Null when the outline view has no row view to offer under this identifier, or one of
        // another class. The new one is handed over to the outline view; the static_cast relies on
        // addRowView() returning the view it was given.
        if (!rowView) {
            auto made = std::make_unique<FileListDisplayItemRowView>();
            made->setIdentifier(rowViewIdentifier());
            rowView = static_cast<FileListDisplayItemRowView*>(outlineView.addRowView(std::move(made)));
        }
        // Set on new and reused views alike, because a reused one still carries the level and
        // separator of its former row.
        rowView->setLevel(outlineView.levelForItem(item.get()));
        rowView->setDrawSeparator(OutlineRowPlacement::shouldDrawGroupRowSeparator(*item, outlineView));
        return rowView;
    }
    if (dynamic_cast<const GroupListDisplayItem*>(item.get())) {
        // A heading's row view gets no settings from its item, so a reused one is returned as it
        // is.
        if (auto* rowView = dynamic_cast<FileListSectionItemRowView*>(
                outlineView.rowViewWithIdentifier(sectionRowViewIdentifier())))
            return rowView;
        auto made = std::make_unique<FileListSectionItemRowView>();
        made->setIdentifier(sectionRowViewIdentifier());
        return outlineView.addRowView(std::move(made));
    }
    return nullptr;
}

CellPainter* FileListTableViewConfig::view(const Item& item, CommonOutlineView& outlineView)
{
    if (auto file = std::dynamic_pointer_cast<FileItemDisplayImpl>(item)) {
        auto* cell = dynamic_cast<FileListDisplayItemCellPainter*>(
            outlineView.makeView(FileListDisplayItemCellPainter::reuseIdentifier()));
        // Happens when makeView() gives no cell of this class, for instance before configure() has
        // registered one; the row then gets no cell.
        if (!cell)
            return nullptr;
        // All settings are written on each call, so nothing left from another row can remain in
        // the cell.
        cell->setCanDisableCheckBox(canDisableLastItem());
        cell->setActionProvider(actionProvider());
        cell->configure(std::move(file), m_showDayTime);
        // `file` was moved into the cell above, so the level is looked up through `item`.
        cell->setLevel(outlineView.levelForItem(item.get()));
        return cell;
    }
    if (auto section = std::dynamic_pointer_cast<GroupListDisplayItem>(item)) {
        auto* cell = dynamic_cast<GroupListDisplayItemCellPainter*>(
            outlineView.makeView(GroupListDisplayItemCellPainter::reuseIdentifier()));
        if (!cell)
            return nullptr;
        cell->setActionProvider(actionProvider());
        cell->configure(std::move(section));
        return cell;
    }
    return nullptr;
}

std::unique_ptr<QMenu> FileListTableViewConfig::menu(const Item& item)
{
    auto file = std::dynamic_pointer_cast<FileItemDisplayImpl>(item);
    // Headings, other items and a null item have no context menu.
    if (!file)
        return nullptr;
    // The menu lives in the outline view, which holds this configuration.
    return m_menuSelection.menuFor(
        file, [this] { showSelectedItemInFileManager(); }, [this] { getSelectedItemInfo(); });
}

}  // namespace tdl::ui
