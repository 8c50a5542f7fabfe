#include "ui/views/cells/SameNameGroupCellView.h"

#include "ui/views/cells/GroupRowCellDrawing.h"
#include "ui/views/colors/NSColorExtra.h"

namespace tdl::ui {

SameNameGroupCellView::SameNameGroupCellView() : m_sectionNameColor(NSColorExtra::hex(QStringLiteral("525252")))
{}

void SameNameGroupCellView::paint(QPainter& painter, const QRect& rect, const TableCellState&)
{
    if (rect.height() < 8)
        return;  // a header folded to a hairline shows no title
    GroupRowCellDrawing::drawSectionTitle(painter, rect, 15, m_sectionName, m_sectionNameColor);
}

}  // namespace tdl::ui
