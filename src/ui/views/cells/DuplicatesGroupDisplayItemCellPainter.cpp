/*
 * Paints the row of a group that is named by its file. configure() stores the group, and paint()
 * starts from the content common to group rows, then puts in its own title, second line and
 * colours. Name and size are read from the stored group on each call, not copied when it is set.
 */
#include "ui/views/cells/DuplicatesGroupDisplayItemCellPainter.h"

#include "ui/views/cells/FileRowCellDrawing.h"
#include "ui/views/cells/GroupRowCellDrawing.h"
#include "ui/views/colors/Palette.h"

namespace tdl::ui {

void DuplicatesGroupDisplayItemCellPainter::configure(std::shared_ptr<displaylists::GroupDisplayItem> item)
{
    // Returning here leaves m_item as it was, so passing null does not empty the row.
    if (!item || item->nameType() != model::GroupNameType::fileName)
        return;
    m_item = std::move(item);
}

QString DuplicatesGroupDisplayItemCellPainter::fileNameText() const
{
    return m_item ? FileRowCellDrawing::fileNameWithoutLineBreaks(m_item->theMostRelevantItemUrl()) : QString();
}

QString DuplicatesGroupDisplayItemCellPainter::fileSizeText() const
{
    return FileRowCellDrawing::sizeText(m_item ? m_item->totalSize() : 0);
}

void DuplicatesGroupDisplayItemCellPainter::paint(QPainter& painter, const QRect& rect, const TableCellState&)
{
    auto content = GroupRowCellDrawing::groupContent(m_item.get());
    content.title = fileNameText();
    content.titleColor = Palette::hex(QStringLiteral("272727"));
    content.secondLine = fileSizeText();
    content.secondLineColor = Palette::hex(QStringLiteral("808080"));
    GroupRowCellDrawing::drawGroup(painter, rect, content);
}

}  // namespace tdl::ui
