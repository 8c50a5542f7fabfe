/*
 * Shows one file as a row and carries out clicks on its check box and reveal button. The folder
 * path is set once, in configure, while the name, size, date and tick are read from the item at
 * each call, so a changed path needs another configure but a changed tick only a repaint. Painting
 * and event handling both pass the row's state to track before asking isMouseInView, which decides
 * whether the reveal button shows and takes clicks.
 */
#include "ui/views/cells/SameNamesFileListDisplayItemCellPainter.h"

#include "ui/views/cells/CellFonts.h"
#include "ui/views/cells/FileRowCellDrawing.h"
#include "ui/views/colors/Palette.h"
#include "ui/views/lists/LastCopyGuardedListConfig.h"

namespace tdl::ui {

using Config = LastCopyGuardedListConfig;

void SameNamesFileListDisplayItemCellPainter::configure(
    std::shared_ptr<displaylists::SameNamesFileItemDisplayImpl> item)
{
    m_item = std::move(item);
    // The path view keeps its former folder here, which does not show because paint stops without
    // an item.
    if (!m_item)
        return;
    m_filePath.setFont(CellFonts::systemSmall());
    m_filePath.setItemsTextColor(Palette::hex(QStringLiteral("808080")));
    m_filePath.setUrl(FileRowCellDrawing::folderOf(m_item->url()));
}

QString SameNamesFileListDisplayItemCellPainter::fileNameText() const
{
    return m_item ? FileRowCellDrawing::fileNameWithoutLineBreaks(m_item->url()) : QString();
}

QString SameNamesFileListDisplayItemCellPainter::sizeText() const
{
    return m_item ? FileRowCellDrawing::sizeText(m_item->size()) : QString();
}

QString SameNamesFileListDisplayItemCellPainter::toolTip() const
{
    return m_item ? FileRowCellDrawing::toolTipText(m_item->url()) : QString();
}

QString SameNamesFileListDisplayItemCellPainter::dateText() const
{
    return m_item ? FileRowCellDrawing::dateText(m_item->contentModificationDate(), true) : QString();
}

bool SameNamesFileListDisplayItemCellPainter::isCheckboxOn() const
{
    return m_item && m_item->selected();
}

bool SameNamesFileListDisplayItemCellPainter::isCheckboxEnabled() const
{
    // The box is disabled only when there is an item and Config counts it as a protected last
    // copy; a cell without an item reports enabled.
    return !m_item || !Config::isProtectedLastCopy(m_canDisableCheckBox, *m_item);
}

QRect SameNamesFileListDisplayItemCellPainter::checkboxRect(const QRect& row) const
{
    // The check box is placed from the leading offset, so no text has to be measured: a column
    // width of 0 and a hidden button are enough.
    return FileRowCellDrawing::layout(row, leadingOffset, 0, false).checkbox;
}

QRect SameNamesFileListDisplayItemCellPainter::revealButtonRect(const QRect& row) const
{
    // Laid out as if the button showed, so its place is known even while the pointer is elsewhere.
    // The measured column width matches the one handleEvent uses.
    return FileRowCellDrawing::layout(row, leadingOffset, FileRowCellDrawing::rightColumnWidth(sizeText(), dateText()),
                                      true)
        .revealButton;
}

void SameNamesFileListDisplayItemCellPainter::checkboxClicked()
{
    // The flag passed on is the one isCheckboxEnabled uses, so the request and the drawn box
    // follow the same setting.
    if (m_item)
        Config::toggleFile(m_actionProvider, m_canDisableCheckBox, *m_item);
}

void SameNamesFileListDisplayItemCellPainter::revealInFileManagerAction()
{
    // The qualified name calls the base class's version directly, without virtual dispatch.
    if (m_item)
        RevealableCellPainter::revealInFileManager(m_item->url());
}

void SameNamesFileListDisplayItemCellPainter::paint(QPainter& painter, const QRect& rect, const TableCellState& state)
{
    // Tracking comes before the item check, so the pointer state is kept up to date for an empty
    // cell too.
    track(state);
    if (!m_item)
        return;
    FileRowCellDrawing::draw(painter, rect, leadingOffset,
                             FileRowCellDrawing::fileContent(m_item->url(), m_item->size(), dateText(), isCheckboxOn(),
                                                             isCheckboxEnabled(), isMouseInView()),
                             m_filePath);
}

bool SameNamesFileListDisplayItemCellPainter::handleEvent(QEvent* event, const QRect& rect, const TableCellState& state)
{
    track(state);
    // Clicks must be tested against the layout that was painted, so the column width comes from
    // the same texts and the button's visibility from the same isMouseInView. Both actions check
    // the item themselves, so an empty cell runs neither.
    return FileRowCellDrawing::handleRowEvent(
        event,
        FileRowCellDrawing::layout(rect, leadingOffset, FileRowCellDrawing::rightColumnWidth(sizeText(), dateText()),
                                   isMouseInView()),
        isMouseInView(), [this] { checkboxClicked(); }, [this] { revealInFileManagerAction(); });
}

}  // namespace tdl::ui
