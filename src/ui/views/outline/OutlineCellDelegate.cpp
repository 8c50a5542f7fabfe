/*
 * Connects Qt's item delegate calls to the outline view and to the cell painters its owner
 * chooses. Painting and row heights go back to the view, while mouse events and tooltips look up
 * the row's item, ask the owner for its painter and use the full row rectangle.
 */
#include "ui/views/outline/OutlineCellDelegate.h"

#include "ui/views/outline/CellPainter.h"
#include "ui/views/outline/CommonOutlineView.h"
#include "ui/views/outline/CommonOutlineViewDelegate.h"

#include <QHelpEvent>
#include <QToolTip>

namespace tdl::ui {

OutlineCellDelegate::OutlineCellDelegate(CommonOutlineView& view) : QStyledItemDelegate(&view), m_view(view)
{}

TableCellState OutlineCellDelegate::stateOf(const QStyleOptionViewItem& option, int row) const
{
    TableCellState state;
    state.selected = option.state.testFlag(QStyle::State_Selected);
    state.emphasized = m_view.isEmphasized();
    // hoveredRow() is -1 when no row is under the pointer, so without the first test an invalid
    // row of -1 would count as hovered.
    state.hovered = row >= 0 && row == m_view.hoveredRow();
    return state;
}

void OutlineCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    m_view.paintRow(*painter, option, index);
}

QSize OutlineCellDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    // Only the height matters here, as the single column is stretched to the view; the width is a
    // placeholder.
    return QSize(1, m_view.heightOfRow(OutlineFlatModel::rowOfIndex(index)));
}

bool OutlineCellDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                      const QModelIndex& index)
{
    auto* owner = m_view.outlineDelegate();
    const int row = OutlineFlatModel::rowOfIndex(index);
    auto item = m_view.itemAtRow(row);
    // The owner clears itself from the view before it goes, so it can be null here.
    if (!owner || !item)
        return false;
    CellPainter* cell = owner->cellPainterForItem(item);
    // The cell laid itself out over the whole row when painted; events use the same rectangle.
    return cell && cell->handleEvent(event, m_view.rectOfRow(row), stateOf(option, row));
}

bool OutlineCellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem&,
                                    const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip)
        return false;
    auto* owner = m_view.outlineDelegate();
    const int row = OutlineFlatModel::rowOfIndex(index);
    auto item = m_view.itemAtRow(row);
    CellPainter* cell = owner && item ? owner->cellPainterForItem(item) : nullptr;
    const QString text = cell ? cell->toolTip() : QString();
    // Hiding the text removes a tooltip still showing from another row.
    if (text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
        return false;
    }
    // Qt hides the tooltip once the pointer leaves the given rectangle, here the row.
    QToolTip::showText(event->globalPos(), plainTextToolTip(text), view->viewport(), m_view.rectOfRow(row));
    return true;
}

QString OutlineCellDelegate::plainTextToolTip(const QString& text)
{
    // Escaping comes first, otherwise the line breaks inserted next would be escaped too and show
    // as literal text.
    QString escaped = text.toHtmlEscaped();
    escaped.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return QStringLiteral("<p style=\"white-space:pre\">") + escaped + QStringLiteral("</p>");
}

}  // namespace tdl::ui
