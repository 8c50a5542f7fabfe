/*
 * Shows a section's title as a row of its own. configure() converts the name from UTF-8 into a
 * QString held by the cell, and paint() works from that copy alone.
 */
#include "ui/views/cells/DuplicatesSectionDisplayItemCellPainter.h"

#include "ui/views/cells/GroupRowCellDrawing.h"
#include "ui/views/colors/Palette.h"

namespace tdl::ui {

void DuplicatesSectionDisplayItemCellPainter::configure(const displaylists::DuplicatesSectionDisplayItemImpl& section)
{
    m_sectionName = QString::fromStdString(section.name());
}

void DuplicatesSectionDisplayItemCellPainter::paint(QPainter& painter, const QRect& rect, const TableCellState&)
{
    GroupRowCellDrawing::drawSectionTitle(painter, rect, 15, m_sectionName, Palette::hex(QStringLiteral("6b7180")));
}

}  // namespace tdl::ui
