/*
 * Draws the row of a same-named file group: shared group content is fetched first, then its title
 * and second line are filled from the item's most relevant URL and total size before the helper
 * draws it.
 */
#include "ui/views/cells/SameNamesGroupDisplayItemCellPainter.h"

#include "ui/views/cells/FileRowCellDrawing.h"
#include "ui/views/cells/GroupRowCellDrawing.h"
#include "ui/views/colors/Palette.h"

namespace tdl::ui {

QString SameNamesGroupDisplayItemCellPainter::fileNameText() const
{
    return m_item ? FileRowCellDrawing::fileNameWithoutLineBreaks(m_item->theMostRelevantItemUrl()) : QString();
}

void SameNamesGroupDisplayItemCellPainter::paint(QPainter& painter, const QRect& rect, const TableCellState&)
{
    auto content = GroupRowCellDrawing::groupContent(m_item.get());
    // Set after groupContent, so these values replace whatever it left in the same fields.
    content.title = fileNameText();
    content.titleColor = Palette::hex(QStringLiteral("272727"));
    content.secondLine = FileRowCellDrawing::sizeText(m_item ? m_item->totalSize() : 0);
    content.secondLineColor = Palette::hex(QStringLiteral("808080"));
    GroupRowCellDrawing::drawGroup(painter, rect, content);
}

}  // namespace tdl::ui
