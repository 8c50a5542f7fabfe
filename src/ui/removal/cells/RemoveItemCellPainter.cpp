/*
 * Draws one row of the remove sheet and handles the mouse on it. configure stores the item and
 * copies its path, selection and result into members that paint and handleEvent then rely on,
 * while name, size, date and icon are read from the item at each call. The check box and the state
 * button share one place, and both painting and hit testing take it from checkBoxRect and
 * stateButtonRect, so what is seen and what is clicked agree. A click travels from handleEvent
 * through checkBoxAction to the model and comes back only as changed item state.
 */
#include "ui/removal/cells/RemoveItemCellPainter.h"
#include "ui/views/text/VisibleText.h"

#include "ui/views/cells/CellFonts.h"
#include "ui/views/cells/FileIconCache.h"
#include "ui/views/cells/FileRowCellDrawing.h"
#include "ui/views/colors/Palette.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QLocale>
#include <QMouseEvent>

namespace tdl::ui {

namespace {

constexpr int kStateButton = 20;

}  // namespace

RemoveItemCellPainter::RemoveItemCellPainter(QWidget* outlineView) : m_outlineView(outlineView)
{
    m_path.setFont(CellFonts::filePath());
    m_path.setItemsTextColor(Palette::hex(QStringLiteral("868686")));
}

void RemoveItemCellPainter::configure(std::shared_ptr<displaylists::RemoveItem> item)
{
    m_item = std::move(item);
    // The painter still holds the previous row's parts, so without an item the path is emptied and
    // both controls are hidden, which also stops clicks on them.
    if (!m_item) {
        m_path.showPath(QString());
        m_stateButton.setHidden(true);
        m_checkBoxHidden = true;
        return;
    }
    m_path.showPath(visibleText(FileRowCellDrawing::pathText(m_item->url())));
    updateStatePart();
}

void RemoveItemCellPainter::updateStatePart()
{
    if (!m_item)
        return;
    m_checkBoxOn = m_item->isSelected();
    // The box and the button are set from the same item state: any result hides the box, and no
    // result hides the button. An unselected item that a running removal skips shows neither.
    m_checkBoxHidden = !isCheckBoxShown(*m_item);
    const auto& state = m_item->state();
    switch (state.kind) {
    // Hiding keeps an earlier row's error in the button, so isHidden has to be tested before the
    // button is used.
    case removal::RemoveItemState::Kind::none: m_stateButton.setHidden(true); break;
    // No error means the success look, and it also clears a failure left by the row configured
    // before.
    case removal::RemoveItemState::Kind::removed: m_stateButton.showError(std::nullopt); break;
    case removal::RemoveItemState::Kind::failed: m_stateButton.showFailed(state.error); break;
    }
}

bool RemoveItemCellPainter::isCheckBoxShown(const displaylists::RemoveItem& item)
{
    return item.state().isNone() && !item.removeStartedSkippingCurrentItem();
}

QString RemoveItemCellPainter::fileNameText() const
{
    return m_item ? FileRowCellDrawing::fileNameWithoutLineBreaks(m_item->url()) : QString();
}

QString RemoveItemCellPainter::toolTip() const
{
    return m_item ? FileRowCellDrawing::toolTipText(m_item->url()) : QString();
}

QString RemoveItemCellPainter::sizeText() const
{
    return m_item ? FileRowCellDrawing::sizeText(m_item->size()) : QString();
}

QString RemoveItemCellPainter::dateText() const
{
    if (!m_item)
        return {};
    // The date is optional; a dash stands in for a missing one, while an empty text means there is
    // no item.
    const auto date = m_item->contentModificationDate();
    if (!date)
        return QStringLiteral("-");
    // Qt counts whole milliseconds from the epoch, so finer parts are cut off: 1.5 seconds becomes
    // 1500. The result is shown in local time and in the short format of the default locale.
    const auto msecs = std::chrono::duration_cast<std::chrono::milliseconds>(date->time_since_epoch()).count();
    return QLocale().toString(QDateTime::fromMSecsSinceEpoch(msecs), QLocale::ShortFormat);
}

QIcon RemoveItemCellPainter::icon() const
{
    if (!m_item)
        return {};
    const displaylists::RemoveItemIcon kind = m_item->icon();
    // Folders are decided first, so an extension on a folder has no effect. For a file with the
    // extension "pdf" the lookup name is "file.pdf".
    if (kind.isFolder)
        return FileIconCache::shared().folderIcon();
    // The type comes from the extension alone; nothing is read from the disk.
    const QString name = kind.fileExtension.empty()
        ? QStringLiteral("file")
        : QStringLiteral("file.") + QString::fromStdString(kind.fileExtension);
    return FileIconCache::shared().iconForPath(name);
}

QRect RemoveItemCellPainter::checkBoxRect(const QRect& row) const
{
    return FileRowCellDrawing::layout(row, m_leadingOffset, 0, false).checkbox;
}

QRect RemoveItemCellPainter::stateButtonRect(const QRect& row) const
{
    const QPoint centre = checkBoxRect(row).center();
    // Centres the button on the check box. The 1 makes up for QRect's centre rounding down: a box
    // from 0 to 15 has centre 7, which gives a button from -2 to 17.
    return QRect(centre.x() - kStateButton / 2 + 1, centre.y() - kStateButton / 2 + 1, kStateButton, kStateButton);
}

void RemoveItemCellPainter::checkBoxAction(bool on)
{
    // m_checkBoxOn is left alone here; it follows the item at the next updateStatePart.
    if (m_item && m_model && !m_checkBoxHidden)
        m_model->setRowSelected(*m_item, on);
}

void RemoveItemCellPainter::paint(QPainter& painter, const QRect& rect, const TableCellState&)
{
    if (!m_item)
        return;
    // Both texts are needed before the layout, because their width sets the right column and so
    // the room left for name and path.
    const QString size = sizeText();
    const QString date = dateText();
    // No reveal button in the sheet: the name and path take its room too.
    const auto at =
        FileRowCellDrawing::layout(rect, m_leadingOffset, FileRowCellDrawing::rightColumnWidth(size, date), false);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (!m_checkBoxHidden)
        FileRowCellDrawing::drawCheckBox(painter, at.checkbox, m_checkBoxOn, true);
    m_stateButton.paint(painter, stateButtonRect(rect));
    icon().paint(&painter, at.icon);
    const QColor dark = Palette::hex(QStringLiteral("484848"));
    const QColor light = Palette::hex(QStringLiteral("868686"));
    FileRowCellDrawing::drawLine(painter, at.name, {fileNameText(), CellFonts::fileName(), dark, Qt::AlignLeft});
    m_path.paint(painter, at.path);
    FileRowCellDrawing::drawLine(painter, at.size, {size, CellFonts::fileSize(), dark, Qt::AlignRight});
    FileRowCellDrawing::drawLine(painter, at.date, {date, CellFonts::fileDate(), light, Qt::AlignRight});
    painter.restore();
}

bool RemoveItemCellPainter::handleEvent(QEvent* event, const QRect& rect, const TableCellState&)
{
    const auto type = event->type();
    if (!m_item ||
        (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick))
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const QPoint at = mouse->position().toPoint();
    if (!m_checkBoxHidden && checkBoxRect(rect).contains(at)) {
        // Press and double click are taken without a change, so only a release toggles. A double
        // click brings two releases and therefore asks twice, each time for the opposite of the
        // value last configured.
        if (type == QEvent::MouseButtonRelease)
            checkBoxAction(!m_checkBoxOn);
        return true;
    }
    const QRect button = stateButtonRect(rect);
    if (!m_stateButton.isHidden() && button.contains(at)) {
        // The button reacts on the press, like the system's push buttons of this kind.
        if (type == QEvent::MouseButtonPress) {
            // Global minus local position is the offset to the screen: a click at (20, 15) that is
            // (520, 315) on screen gives (500, 300), which moves the button's rectangle there for
            // the popup.
            const QPoint toGlobal = mouse->globalPosition().toPoint() - at;
            m_stateButton.showErrorPopover(button.translated(toGlobal), m_outlineView.data());
        }
        return true;
    }
    return false;
}

}  // namespace tdl::ui
