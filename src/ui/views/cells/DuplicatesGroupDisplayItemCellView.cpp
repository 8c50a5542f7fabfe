/*
 * Draws a file-named group as a table row. configure() keeps the group, the two text methods
 * derive the name and total size from it, and paint() lays both over the common group content
 * before the shared drawing runs.
 */
#include "ui/views/cells/DuplicatesGroupDisplayItemCellView.h"

#include "ui/views/cells/FileRowCellDrawing.h"
#include "ui/views/cells/GroupRowCellDrawing.h"
#include "ui/views/colors/NSColorExtra.h"

namespace tdl::ui {

void DuplicatesGroupDisplayItemCellView::configure(std::shared_ptr<displaylists::GroupDisplayItem> item)
{
    // Null groups and those with another kind of name are ignored, and the group taken before
    // stays in place.
    if (!item || item->nameType() != model::GroupNameType::fileName)
        return;
    m_item = std::move(item);
}

QString DuplicatesGroupDisplayItemCellView::fileNameText() const
{
    return m_item ? FileRowCellDrawing::fileNameWithoutLineBreaks(m_item->theMostRelevantItemUrl()) : QString();
}

QString DuplicatesGroupDisplayItemCellView::fileSizeText() const
{
    return FileRowCellDrawing::sizeText(m_item ? m_item->totalSize() : 0);
}

void DuplicatesGroupDisplayItemCellView::paint(QPainter& painter, const QRect& rect, const TableCellState&)
{
    // With no group stored, a null pointer is passed on here, the title is empty and the size text
    // is that of 0 bytes.
    auto content = GroupRowCellDrawing::groupContent(m_item.get());
    content.title = fileNameText();
    content.titleColor = NSColorExtra::hex(QStringLiteral("272727"));
    content.secondLine = fileSizeText();
    content.secondLineColor = NSColorExtra::hex(QStringLiteral("808080"));
    GroupRowCellDrawing::drawGroup(painter, rect, content);
}

}  // namespace tdl::ui
