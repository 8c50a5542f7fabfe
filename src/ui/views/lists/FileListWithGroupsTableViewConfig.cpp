/*
 * Supplies an outline view with heights, cells, row painters, selection rules and menus for
 * same-name group headers and the files below them. configure() must come first: it stores the
 * outline view that the height rules ask for row positions, and registers the painters that view()
 * later fetches by identifier. File height and row painting use one test for a framed file, nested
 * and with same-name duplicates, so the two must change together. Header titles and file frames
 * both take a colour index from the header's place among the root rows.
 */
#include "ui/views/lists/FileListWithGroupsTableViewConfig.h"

#include "ui/views/cells/SameNameGroupCellPainter.h"
#include "ui/views/cells/SameNamesFileListDisplayItemCellPainter.h"
#include "ui/views/colors/Palette.h"
#include "ui/views/lists/OutlineRowPlacement.h"
#include "ui/views/outline/CommonOutlineView.h"
#include "ui/views/rows/FileCellDrawObject.h"
#include "ui/views/rows/FileListSectionItemRowView.h"
#include "ui/views/rows/FileListWithGroupsDisplayItemRowView.h"

namespace tdl::ui {

using namespace displaylists;

namespace {

// An empty item gives null just as a foreign class does, since dynamic_cast passes null through;
// callers need no check of their own.
const SameNamesFileItemDisplayImpl* asFile(const DisplayListOutlineViewConfig::Item& item)
{
    return dynamic_cast<const SameNamesFileItemDisplayImpl*>(item.get());
}

const SameNamesFilesGroupDisplayItem* asHeader(const DisplayListOutlineViewConfig::Item& item)
{
    return dynamic_cast<const SameNamesFilesGroupDisplayItem*>(item.get());
}

}  // namespace

void FileListWithGroupsTableViewConfig::configure(CommonOutlineView& outlineView)
{
    m_outlineView = &outlineView;
    m_menuSelection.setOutlineView(&outlineView);
    outlineView.setIndentationPerLevel(0);
    outlineView.setAllowsEmptySelection(false);
    outlineView.registerCellPainter(SameNamesFileListDisplayItemCellPainter::reuseIdentifier(),
                                    [] { return std::make_unique<SameNamesFileListDisplayItemCellPainter>(); });
    outlineView.registerCellPainter(SameNameGroupCellPainter::reuseIdentifier(),
                                    [] { return std::make_unique<SameNameGroupCellPainter>(); });
}

// Gives -5 only for the bottom file of a framed set, a lone file included. Before configure(), or
// once the outline view is destroyed and the QPointer has cleared itself, no position is known and
// the answer is 0.
qreal FileListWithGroupsTableViewConfig::heightAdjustment(const SameNamesFileItemDisplayImpl& file) const
{
    if (!m_outlineView)
        return 0;
    if (m_outlineView->levelForItem(&file) != 0 && file.hasDuplicatesWithSameName() &&
        OutlineRowPlacement::cellPosition(file, *m_outlineView) == CellPosition::bottom)
        return -5;
    return 0;
}

qreal FileListWithGroupsTableViewConfig::heightOfRow(const Item& item)
{
    if (const auto* file = asFile(item))
        return 55 + heightAdjustment(*file);
    if (const auto* header = asHeader(item)) {
        // Without a duplicates scan the header shrinks to one pixel wherever it stands, so this
        // test comes before the row lookup.
        if (!header->duplicatesScanningEnabled())
            return 1;
        if (!m_outlineView)
            return 28;
        // Row 0 is the top of the whole outline, so just the first header gets the 2 extra pixels.
        return m_outlineView->rowForItem(header) == 0 ? 28 : 26;
    }
    return 17;
}

bool FileListWithGroupsTableViewConfig::isGroupItem(const Item& item)
{
    return asHeader(item) != nullptr;
}

bool FileListWithGroupsTableViewConfig::shouldSelectItem(const Item& item, CommonOutlineView&)
{
    return asFile(item) != nullptr;
}

CellPainter* FileListWithGroupsTableViewConfig::view(const Item& item, CommonOutlineView& outlineView)
{
    if (auto file = std::dynamic_pointer_cast<SameNamesFileItemDisplayImpl>(item)) {
        auto* cell = dynamic_cast<SameNamesFileListDisplayItemCellPainter*>(
            outlineView.makeView(SameNamesFileListDisplayItemCellPainter::reuseIdentifier()));
        if (!cell)
            return nullptr;
        // The last-copy rule and the provider are passed again with each file, so a changed
        // setting reaches the cell the next time its row is asked for.
        cell->setCanDisableCheckBox(canDisableLastItem());
        cell->setActionProvider(actionProvider());
        cell->configure(std::move(file));
        return cell;
    }
    if (const auto* header = asHeader(item)) {
        auto* cell =
            dynamic_cast<SameNameGroupCellPainter*>(outlineView.makeView(SameNameGroupCellPainter::reuseIdentifier()));
        if (!cell)
            return nullptr;
        cell->configure(*header);
        colorGroupHeader(*cell, *header, outlineView);
        return cell;
    }
    return nullptr;
}

void FileListWithGroupsTableViewConfig::colorGroupHeader(SameNameGroupCellPainter& cell,
                                                         const SameNamesFilesGroupDisplayItem& group,
                                                         const CommonOutlineView& outlineView) const
{
    const int rootRows = outlineView.numberOfChildrenOfItem(nullptr);
    int index = -1;
    // A lone root row has no neighbours to differ from: it takes index 0 when it has duplicates,
    // else -1, the same value that stays when the search below finds no match.
    if (rootRows == 1) {
        index = group.haveDuplicates() ? 0 : -1;
    } else {
        const auto& model = outlineView.flatModel();
        for (int position = 0; position < rootRows; ++position) {
            // The index counts root rows, not outline rows: with three files shown under the first
            // header, the second header is at row 4 but gets index 1. The object's identity
            // decides the match, not its content.
            if (model.itemAtRow(model.rowOfRoot(position)).get() == &group) {
                index = position;
                break;
            }
        }
    }
    cell.setSectionNameColor(FileCellDrawObject::textColor(index));
}

int FileListWithGroupsTableViewConfig::groupIndexOfFileItem(const SameNamesFileItemDisplayImpl& file,
                                                            const CommonOutlineView& outlineView)
{
    auto parent = std::dynamic_pointer_cast<SameNamesFilesGroupDisplayItem>(outlineView.parentForItem(&file));
    // The search below runs only when the parent differs from the last one. m_lasParent owns its
    // header, so a new header cannot take the same address and pass for the old one here.
    if (parent == m_lasParent)
        return m_groupIndex;
    const auto& model = outlineView.flatModel();
    const int rootRows = model.numberOfRootRows();
    for (int position = 0; position < rootRows; ++position) {
        auto root = model.itemAtRow(model.rowOfRoot(position));
        // A file whose parent is not a header takes the first root row that is not a header
        // either.
        if (parent ? root == parent : dynamic_cast<const SameNamesFilesGroupDisplayItem*>(root.get()) == nullptr) {
            m_groupIndex = position;
            break;
        }
    }
    // Moved only here because the loop above still compares against the parent.
    m_lasParent = std::move(parent);
    return m_groupIndex;
}

void FileListWithGroupsTableViewConfig::configureRowView(FileListWithGroupsDisplayItemRowView& rowView,
                                                         const SameNamesFileItemDisplayImpl& file,
                                                         CommonOutlineView& outlineView)
{
    if (outlineView.levelForItem(&file) != 0 && file.hasDuplicatesWithSameName()) {
        const CellPosition position = OutlineRowPlacement::cellPosition(file, outlineView);
        rowView.configure(groupIndexOfFileItem(file, outlineView), position);
    } else {
        // One painter serves all file rows, so a frame set for an earlier row must be cleared or
        // it would show on this one.
        rowView.resetPosition();
    }
}

TableRowView* FileListWithGroupsTableViewConfig::rowView(const Item& item, CommonOutlineView& outlineView)
{
    TableRowView* existing = outlineView.rowViewWithIdentifier(rowViewIdentifier());
    if (const auto* file = asFile(item)) {
        // File rows and header rows share one identifier; the outline keeps
        // one painter per identifier, so the kinds are told apart by class.
        auto* rowView = dynamic_cast<FileListWithGroupsDisplayItemRowView*>(
            outlineView.rowViewWithIdentifier(rowViewIdentifier() + QStringLiteral(".file")));
        if (!rowView) {
            auto made = std::make_unique<FileListWithGroupsDisplayItemRowView>();
            made->setIdentifier(rowViewIdentifier() + QStringLiteral(".file"));
            rowView = static_cast<FileListWithGroupsDisplayItemRowView*>(outlineView.addRowView(std::move(made)));
        }
        configureRowView(*rowView, *file, outlineView);
        return rowView;
    }
    if (auto* rowView = dynamic_cast<FileListSectionItemRowView*>(existing))
        return rowView;
    auto made = std::make_unique<FileListSectionItemRowView>();
    made->setCustomBackgroundColor(QColor(Qt::white));
    made->setCustomSeparatorColor(Palette::hex(QStringLiteral("eaebf1")));
    made->setIdentifier(rowViewIdentifier());
    return outlineView.addRowView(std::move(made));
}

std::unique_ptr<QMenu> FileListWithGroupsTableViewConfig::menu(const Item& item)
{
    auto file = std::dynamic_pointer_cast<SameNamesFileItemDisplayImpl>(item);
    // Headers get no menu, and the file remembered from an earlier menu stays, because menuFor()
    // is not reached.
    if (!file)
        return nullptr;
    // The menu lives in the outline view, which holds this configuration.
    return m_menuSelection.menuFor(
        file, [this] { showSelectedItemInFileManager(); }, [this] { getSelectedItemInfo(); });
}

}  // namespace tdl::ui
