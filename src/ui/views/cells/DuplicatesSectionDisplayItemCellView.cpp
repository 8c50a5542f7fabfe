/*
 * Paints the title row of a section from a stored string. configure() has to run again after the
 * section's name changes, since paint() does not go back to the section.
 */
#include "ui/views/cells/DuplicatesSectionDisplayItemCellView.h"

#include "ui/views/cells/GroupRowCellDrawing.h"
#include "ui/views/colors/NSColorExtra.h"

namespace tdl::ui {

void DuplicatesSectionDisplayItemCellView::configure(const displaylists::DuplicatesSectionDisplayItemImp& section)
{
    m_sectionName = QString::fromStdString(section.name());
}

void DuplicatesSectionDisplayItemCellView::paint(QPainter& painter, const QRect& rect, const TableCellState&)
{
    GroupRowCellDrawing::drawSectionTitle(painter, rect, 15, m_sectionName,
                                          NSColorExtra::hex(QStringLiteral("6b7180")));
}

}  // namespace tdl::ui
