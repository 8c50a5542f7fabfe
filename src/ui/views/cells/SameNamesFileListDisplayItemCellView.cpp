/*
 * Shows one file as a row, with its ticks going through Config and its reveal action through
 * RevealInFinderViewCell. configure must run before the row has anything to paint: it stores the
 * item and prepares the folder path, which is not read again until the next configure. The other
 * texts and the check box state are taken from the item at each call. Both paint and handleEvent
 * call track first, since they go on to use isMouseInView.
 */
#include "ui/views/cells/SameNamesFileListDisplayItemCellView.h"

#include "ui/views/cells/CellFonts.h"
#include "ui/views/cells/FileRowCellDrawing.h"
#include "ui/views/colors/NSColorExtra.h"
#include "ui/views/lists/DisplayListWithManagedLastSelectionabilityOutlineViewConfig.h"

namespace tdl::ui {

using Config = DisplayListWithManagedLastSelectionabilityOutlineViewConfig;

void SameNamesFileListDisplayItemCellView::configure(std::shared_ptr<displaylists::SameNamesFileItemDisplayImpl> item)
{
    m_item = std::move(item);
    // A null item empties the row: the getters below then return empty text or an unticked box,
    // and the actions do nothing.
    if (!m_item)
        return;
    m_filePath.setFont(CellFonts::systemSmall());
    m_filePath.setItemsTextColor(NSColorExtra::hex(QStringLiteral("808080")));
    // Only the folder goes to the path view; the file's own name comes from fileNameText.
    m_filePath.setUrl(FileRowCellDrawing::folderOf(m_item->url()));
}

QString SameNamesFileListDisplayItemCellView::fileNameText() const
{
    return m_item ? FileRowCellDrawing::fileNameWithoutLineBreaks(m_item->url()) : QString();
}

QString SameNamesFileListDisplayItemCellView::dateText() const
{
    // The last argument asks for the time of day along with the date.
    return m_item ? FileRowCellDrawing::dateText(m_item->contentModificationDate(), true) : QString();
}

bool SameNamesFileListDisplayItemCellView::isCheckboxOn() const
{
    return m_item && m_item->selected();
}

bool SameNamesFileListDisplayItemCellView::isCheckboxEnabled() const
{
    // Config is asked only when there is an item, since it takes the item by reference.
    return !m_item || !Config::isProtectedLastCopy(m_canDisableCheckBox, *m_item);
}

QRect SameNamesFileListDisplayItemCellView::checkboxRect(const QRect& row) const
{
    return FileRowCellDrawing::layout(row, leadingOffset).checkbox;
}

QRect SameNamesFileListDisplayItemCellView::revealButtonRect(const QRect& row) const
{
    return FileRowCellDrawing::layout(row, leadingOffset).revealButton;
}

void SameNamesFileListDisplayItemCellView::checkboxClicked()
{
    // The item is handed over together with the flag that isCheckboxEnabled uses, so both go by
    // the same setting.
    if (m_item)
        Config::toggleFile(m_canDisableCheckBox, *m_item);
}

void SameNamesFileListDisplayItemCellView::revealInFinderAction()
{
    if (m_item)
        RevealInFinderViewCell::revealInFinder(m_item->url());
}

void SameNamesFileListDisplayItemCellView::paint(QPainter& painter, const QRect& rect, const TableCellState& state)
{
    // This runs ahead of the early return, so an empty row still follows the pointer.
    track(state);
    if (!m_item)
        return;
    // The tick, the enabled state and the button's visibility are worked out anew here, so a
    // repaint is enough to show a change in them.
    FileRowCellDrawing::draw(painter, rect, leadingOffset,
                             FileRowCellDrawing::fileContent(m_item->url(), m_item->size(), dateText(), isCheckboxOn(),
                                                             isCheckboxEnabled(), isMouseInView()),
                             m_filePath);
}

bool SameNamesFileListDisplayItemCellView::handleEvent(QEvent* event, const QRect& rect, const TableCellState& state)
{
    track(state);
    // The same isMouseInView that shows the button in paint lets it take clicks here, so a hidden
    // button runs no action.
    return FileRowCellDrawing::handleRowEvent(
        event, FileRowCellDrawing::layout(rect, leadingOffset), isMouseInView(), [this] { checkboxClicked(); },
        [this] { revealInFinderAction(); });
}

}  // namespace tdl::ui
