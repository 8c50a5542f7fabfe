/*
 * Turns a file item into a painted row, and clicks on that row into requests. Once configure() has
 * set the item, paint() and handleEvent() build the same layout from the row rectangle, the texts
 * and the pointer state, so a click is tested against what is on screen. Name, size, date and
 * check state are read from the item on each call; only the folder path is prepared in advance.
 */
#include "ui/views/cells/FileListDisplayItemCellPainter.h"

#include "ui/views/cells/CellFonts.h"
#include "ui/views/cells/FileRowCellDrawing.h"
#include "ui/views/colors/Palette.h"
#include "ui/views/lists/LastCopyGuardedListConfig.h"

namespace tdl::ui {

using Config = LastCopyGuardedListConfig;

void FileListDisplayItemCellPainter::configure(std::shared_ptr<displaylists::FileItemDisplayImpl> item,
                                               bool showDayTime)
{
    m_item = std::move(item);
    m_showDayTime = showDayTime;
    // With a null item m_filePath keeps its earlier folder, but paint() returns before drawing it.
    if (!m_item)
        return;
    m_filePath.setFont(CellFonts::filePath());
    m_filePath.setItemsTextColor(Palette::hex(QStringLiteral("868686")));
    m_filePath.showPath(FileRowCellDrawing::folderOf(m_item->url()));
}

QString FileListDisplayItemCellPainter::fileNameText() const
{
    return m_item ? FileRowCellDrawing::fileNameWithoutLineBreaks(m_item->url()) : QString();
}

QString FileListDisplayItemCellPainter::toolTip() const
{
    return m_item ? FileRowCellDrawing::toolTipText(m_item->url()) : QString();
}

QString FileListDisplayItemCellPainter::sizeText() const
{
    return m_item ? FileRowCellDrawing::sizeText(m_item->size()) : QString();
}

QString FileListDisplayItemCellPainter::dateText() const
{
    if (!m_item)
        return {};
    auto date = m_item->contentModificationDate();
    // The creation date is used only if the item asks for it and has one; otherwise the
    // modification date stays.
    if (m_item->useCreationDate() && m_item->contentCreationDate())
        date = m_item->contentCreationDate();
    return FileRowCellDrawing::dateText(date, m_showDayTime);
}

bool FileListDisplayItemCellPainter::isCheckboxOn() const
{
    return m_item && m_item->selected();
}

bool FileListDisplayItemCellPainter::isCheckboxEnabled() const
{
    // A row without an item reports an enabled box.
    return !m_item || !Config::isProtectedLastCopy(m_canDisableCheckBox, *m_item);
}

QRect FileListDisplayItemCellPainter::checkboxRect(const QRect& row) const
{
    // The box is placed from the left edge alone, so a right column of 0 and no reveal button
    // still give its true position.
    return FileRowCellDrawing::layout(row, leadingOffset(), 0, false).checkbox;
}

QRect FileListDisplayItemCellPainter::revealButtonRect(const QRect& row) const
{
    // The flag affects only the width of the texts, so this rectangle is the same whether or not
    // the button is showing.
    return FileRowCellDrawing::layout(row, leadingOffset(),
                                      FileRowCellDrawing::rightColumnWidth(sizeText(), dateText()), true)
        .revealButton;
}

void FileListDisplayItemCellPainter::checkboxClicked()
{
    if (m_item)
        Config::toggleFile(m_actionProvider, m_canDisableCheckBox, *m_item);
}

void FileListDisplayItemCellPainter::revealInFileManagerAction()
{
    if (m_item)
        RevealableCellPainter::revealInFileManager(m_item->url());
}

void FileListDisplayItemCellPainter::paint(QPainter& painter, const QRect& rect, const TableCellState& state)
{
    // The new state is handed over before isMouseInView() is read, because that answer decides
    // whether the reveal button is drawn and how much room the name gets.
    track(state);
    if (!m_item)
        return;
    FileRowCellDrawing::draw(painter, rect, leadingOffset(),
                             FileRowCellDrawing::fileContent(m_item->url(), m_item->size(), dateText(), isCheckboxOn(),
                                                             isCheckboxEnabled(), isMouseInView(),
                                                             m_item->fileType() == model::FileType::folder),
                             m_filePath);
}

bool FileListDisplayItemCellPainter::handleEvent(QEvent* event, const QRect& rect, const TableCellState& state)
{
    track(state);
    // The lambdas may capture this, as handleRowEvent() calls them before it returns and does not
    // keep them.
    return FileRowCellDrawing::handleRowEvent(
        event,
        FileRowCellDrawing::layout(rect, leadingOffset(), FileRowCellDrawing::rightColumnWidth(sizeText(), dateText()),
                                   isMouseInView()),
        isMouseInView(), [this] { checkboxClicked(); }, [this] { revealInFileManagerAction(); });
}

}  // namespace tdl::ui
