/*
 * Turns the items of the remove list into rows. The dynamic type of an item decides the cell
 * painter, the height, the menu and what the keys do, while the view mode decides how far folder
 * levels are indented. configure() has to come before view(), which asks the outline view for
 * painters by the identifiers registered there. Check-box changes made with Return go out through
 * the model gateway rather than being written to the item here.
 */
#include "ui/removal/table/RemoveTableViewConfig.h"

#include "ui/removal/cells/RemoveFolderCellPainter.h"
#include "ui/removal/cells/RemoveItemCellPainter.h"
#include "ui/removal/cells/RemoveResultGroupCellPainter.h"
#include "ui/removal/cells/RemoveTableRowView.h"
#include "ui/views/lists/PreviewWindowAccess.h"
#include "ui/views/outline/CommonOutlineView.h"

namespace tdl::ui {

using namespace displaylists;

namespace {

// Where a row's content starts: the cells' own margin, then the outline levels.
constexpr int kLeading = 15;

}  // namespace

// A null model is replaced by a plain gateway, so m_model is never null and enterKeyPressed() can
// call it without a check.
RemoveTableViewConfig::RemoveTableViewConfig(std::shared_ptr<RemoveModelGateway> model)
    : m_model(model ? std::move(model) : std::make_shared<RemoveModelGateway>())
{}

qreal RemoveTableViewConfig::indentationPerLevel() const
{
    return m_viewMode == removal::RemoveListView::plane ? 0 : kIndentation;
}

void RemoveTableViewConfig::configure(CommonOutlineView& outlineView)
{
    m_menuSelection.setOutlineView(&outlineView);
    // view() works the folder levels into the cell's own leading offset, so the outline view
    // itself adds none.
    outlineView.setIndentationPerLevel(0);
    outlineView.setAllowsEmptySelection(false);
    // The cells live in the outline view, so the pointer they keep stays valid.
    outlineView.registerCellPainter(RemoveItemCellPainter::reuseIdentifier(),
                                    [view = &outlineView] { return std::make_unique<RemoveItemCellPainter>(view); });
    outlineView.registerCellPainter(RemoveFolderCellPainter::reuseIdentifier(),
                                    [] { return std::make_unique<RemoveFolderCellPainter>(); });
    outlineView.registerCellPainter(RemoveResultGroupCellPainter::reuseIdentifier(),
                                    [] { return std::make_unique<RemoveResultGroupCellPainter>(); });
}

qreal RemoveTableViewConfig::heightOfRow(const Item& item)
{
    // Whatever is not a group row gets the file height, a null item included, because the casts in
    // isGroupItem() then yield null.
    return isGroupItem(item) ? kGroupRowHeight : kItemRowHeight;
}

bool RemoveTableViewConfig::isGroupItem(const Item& item)
{
    return dynamic_cast<const FolderDisplayItem*>(item.get()) || dynamic_cast<const RemoveResultGroupItem*>(item.get());
}

CellPainter* RemoveTableViewConfig::view(const Item& item, CommonOutlineView& outlineView)
{
    // In the outline or folder mode a row at level 2 starts at 15 + 2 * 15 = 45; in the plain list
    // it starts at 15 whatever its level. A negative level counts as 0, so the content never
    // starts left of the cell's own margin.
    const int leading =
        kLeading + qMax(0, outlineView.levelForItem(item.get())) * static_cast<int>(indentationPerLevel());
    if (auto file = std::dynamic_pointer_cast<RemoveItem>(item)) {
        auto* cell =
            dynamic_cast<RemoveItemCellPainter*>(outlineView.makeView(RemoveItemCellPainter::reuseIdentifier()));
        // The cast gives null when the outline view has no painter of this type under the
        // identifier; the row then gets no cell.
        if (!cell)
            return nullptr;
        cell->setLeadingOffset(leading);
        cell->setModel(m_model);
        cell->configure(std::move(file));
        return cell;
    }
    if (auto folder = std::dynamic_pointer_cast<FolderDisplayItem>(item)) {
        auto* cell =
            dynamic_cast<RemoveFolderCellPainter*>(outlineView.makeView(RemoveFolderCellPainter::reuseIdentifier()));
        if (!cell)
            return nullptr;
        cell->setLeadingOffset(leading);
        cell->configure(std::move(folder));
        return cell;
    }
    if (auto header = std::dynamic_pointer_cast<RemoveResultGroupItem>(item)) {
        auto* cell = dynamic_cast<RemoveResultGroupCellPainter*>(
            outlineView.makeView(RemoveResultGroupCellPainter::reuseIdentifier()));
        if (!cell)
            return nullptr;
        // A result header is given no leading offset, unlike files and folders.
        cell->configure(std::move(header));
        return cell;
    }
    return nullptr;
}

TableRowView* RemoveTableViewConfig::rowView(const Item& item, CommonOutlineView& outlineView)
{
    // A row view is looked up by identifier first. A new one gets that identifier before it is
    // handed over, so that later lookups can match it; the outline view then owns it and the
    // returned pointer does not. Rows 0, 1, 2 give even, odd, even, and a row of -1 is not odd
    // because -1 % 2 is -1 in C++.
    auto* rowView = dynamic_cast<RemoveTableRowView*>(outlineView.rowViewWithIdentifier(rowViewIdentifier()));
    if (!rowView) {
        auto made = std::make_unique<RemoveTableRowView>();
        made->setIdentifier(rowViewIdentifier());
        rowView = static_cast<RemoveTableRowView*>(outlineView.addRowView(std::move(made)));
    }
    // An item without a row counts as even.
    rowView->setIsOdd(outlineView.rowForItem(item.get()) % 2 == 1);
    return rowView;
}

std::unique_ptr<QMenu> RemoveTableViewConfig::menu(const Item& item)
{
    auto file = std::dynamic_pointer_cast<RemoveItem>(item);
    // A removed file is not there to be shown.
    if (!file || file->state().isRemoved())
        return nullptr;
    // The menu lives in the outline view, which holds this configuration.
    return m_menuSelection.menuFor(
        file, [this] { showSelectedItemInFileManager(); }, [this] { getSelectedItemInfo(); });
}

// Asks the gateway for the opposite of the file's current state. Folders and headers fail the
// cast, so Return does nothing on them.
void RemoveTableViewConfig::enterKeyPressed(const Item& item)
{
    auto* file = dynamic_cast<RemoveItem*>(item.get());
    // A hidden box is not switched from the keyboard either: after a run it
    // would change what a retry covers without showing it.
    if (file && RemoveItemCellPainter::isCheckBoxShown(*file))
        m_model->setRowSelected(*file, !file->isSelected());
}

void RemoveTableViewConfig::showPreview(const Item& item)
{
    auto* file = dynamic_cast<RemoveItem*>(item.get());
    if (!file)
        return;
    // The file is set before the panel is toggled, so a panel that opens already has this file.
    // Without a shared preview window Space does nothing.
    if (const auto& previewing = PreviewWindowAccess::shared()) {
        previewing->setFileItemByPath(file->url());
        previewing->togglePreviewPanel();
    }
}

}  // namespace tdl::ui
