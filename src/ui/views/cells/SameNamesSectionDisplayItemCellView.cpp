/*
 * Paints a section header row from the name that configure stored, through the shared title
 * drawing, in one fixed colour whatever the cell state.
 */
#include "ui/views/cells/SameNamesSectionDisplayItemCellView.h"

#include "ui/views/cells/GroupRowCellDrawing.h"
#include "ui/views/colors/NSColorExtra.h"

namespace tdl::ui {

void SameNamesSectionDisplayItemCellView::paint(QPainter& painter, const QRect& rect, const TableCellState&)
{
    GroupRowCellDrawing::drawSectionTitle(painter, rect, 15, m_sectionName,
                                          NSColorExtra::hex(QStringLiteral("6b7180")));
}

}  // namespace tdl::ui
