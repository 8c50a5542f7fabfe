#include "ui/views/cells/SameNameGroupCellPainter.h"

#include "ui/views/cells/GroupRowCellDrawing.h"
#include "ui/views/colors/Palette.h"

namespace tdl::ui {

SameNameGroupCellPainter::SameNameGroupCellPainter() : m_sectionNameColor(Palette::hex(QStringLiteral("525252")))
{}

void SameNameGroupCellPainter::paint(QPainter& painter, const QRect& rect, const TableCellState&)
{
    if (rect.height() < 8)
        return;  // a header folded to a hairline shows no title
    GroupRowCellDrawing::drawSectionTitle(painter, rect, 15, m_sectionName, m_sectionNameColor);
}

}  // namespace tdl::ui
