/*
 * Draws a section's header row and turns a left click on its check box into a request to the
 * action provider. Nothing here changes the selection: the box is worked out from the section's
 * state at each paint, so it moves only once that state has changed. Painting and hit testing
 * share checkBoxRect, so the box that is drawn is the one that takes clicks.
 */
#include "ui/views/cells/GroupListDisplayItemCellPainter.h"

#include "ui/views/cells/FileRowCellDrawing.h"
#include "ui/views/cells/GroupRowCellDrawing.h"
#include "ui/views/colors/Palette.h"

#include <QMouseEvent>

namespace tdl::ui {

using model::SelectionState;

QString GroupListDisplayItemCellPainter::checkBoxImageName() const
{
    if (m_item && m_item->selectionState() == SelectionState::selected)
        return QStringLiteral("checkBoxWithCheck");
    if (m_item && m_item->selectionState() == SelectionState::deselected)
        return QStringLiteral("checkbox");
    return QStringLiteral("checkboxMixed");
}

QRect GroupListDisplayItemCellPainter::checkBoxRect(const QRect& row) const
{
    // QRect::center() rounds down: in a row with top 0 and height 30 it gives y 14, so the box
    // covers y 7 to 22.
    return QRect(row.left() + 15, row.center().y() - 7, 16, 16);
}

void GroupListDisplayItemCellPainter::checkBoxClicked()
{
    if (!m_item)
        return;
    // The provider is held weakly, so a click after it is gone does nothing. It receives the state
    // from before the click.
    if (auto provider = m_actionProvider.lock())
        provider->sectionCheckBoxClicked(*this, m_item->selectionState(), m_item);
}

QString GroupListDisplayItemCellPainter::accessibleText() const
{
    return m_item ? QString::fromStdString(m_item->name()) : QString();
}

void GroupListDisplayItemCellPainter::paint(QPainter& painter, const QRect& rect, const TableCellState&)
{
    const QString image = checkBoxImageName();
    FileRowCellDrawing::drawCheckBox(painter, checkBoxRect(rect), image == QLatin1String("checkBoxWithCheck"), true,
                                     image == QLatin1String("checkboxMixed"));
    // The title starts 10 pixels after the box: 15 and 16 repeat the offset and width in
    // checkBoxRect and must change with them.
    GroupRowCellDrawing::drawSectionTitle(painter, rect, 15 + 16 + 10, accessibleText(),
                                          Palette::hex(QStringLiteral("6b7180")));
}

bool GroupListDisplayItemCellPainter::handleEvent(QEvent* event, const QRect& rect, const TableCellState&)
{
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return false;
    // The cast relies on the type check above, which lets only mouse button events through.
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton || !checkBoxRect(rect).contains(mouse->position().toPoint()))
        return false;
    // Press and double click are taken without acting, so only a release sends a request.
    if (type == QEvent::MouseButtonRelease)
        checkBoxClicked();
    return true;
}

}  // namespace tdl::ui
