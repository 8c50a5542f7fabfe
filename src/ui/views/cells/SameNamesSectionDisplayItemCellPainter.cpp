/*
 * Draws a section header row by handing the name stored by configure to the shared title drawing;
 * the cell state plays no part.
 */
#include "ui/views/cells/SameNamesSectionDisplayItemCellPainter.h"

#include "ui/views/cells/GroupRowCellDrawing.h"
#include "ui/views/colors/Palette.h"

namespace tdl::ui {

void SameNamesSectionDisplayItemCellPainter::paint(QPainter& painter, const QRect& rect, const TableCellState&)
{
    GroupRowCellDrawing::drawSectionTitle(painter, rect, 15, m_sectionName, Palette::hex(QStringLiteral("6b7180")));
}

}  // namespace tdl::ui
