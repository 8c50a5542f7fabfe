/*
 * Implements the sidebar's bottom bar as a small state machine: a mode and an expanded flag
 * together decide which of four overlapping action buttons is visible. Mode changes and form
 * changes both end in updateButtons, which derives visibility and enabled state from the stored
 * flags, while geometry is computed separately on resize and on a change of form. Clicks leave
 * those flags alone: they run a stored closure or emit a signal, and the owner answers by calling
 * setMode or setExpanded.
 */
#include "ui/shell/ButtonViewController.h"

#include "ui/views/buttons/kinds/ButtonVCArrowLeftRight.h"
#include "ui/views/buttons/kinds/ButtonVCStartOver.h"
#include "ui/views/buttons/kinds/ButtonVCStartOverSmall.h"
#include "ui/views/buttons/kinds/ButtonVCStopScan.h"
#include "ui/views/buttons/kinds/ButtonVCStopScanSmall.h"
#include "ui/views/colors/Palette.h"
#include "ui/views/small/ColoredView.h"

#include <QPalette>

namespace tdl::ui {

ButtonViewController::ButtonViewController(QWidget* parent)
    : QWidget(parent), m_button(CustomButton::make<ButtonVCStartOver>({}, this)),
      m_smallRefreshButton(CustomButton::make<ButtonVCStartOverSmall>({}, this)),
      m_stopScanButton(CustomButton::make<ButtonVCStopScan>({}, this)),
      m_smalStopScanButton(CustomButton::make<ButtonVCStopScanSmall>({}, this)),
      m_expandCollapseButton(CustomButton::make<ButtonVCArrowLeftRight>({}, this)), m_separator(new ColoredView(this))
{
    // A child widget does not paint its palette's Window colour by itself; without this the
    // parent's background would show through.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Palette::hex(QStringLiteral("1f2633")));
    setPalette(palette);
    m_separator->setBackgroundColor(Palette::hex(QStringLiteral("787c83")));
    m_button->setAccessibleName(QStringLiteral("Start Over"));
    m_smallRefreshButton->setToolTip(QStringLiteral("Start Over"));
    m_smallRefreshButton->setAccessibleName(QStringLiteral("Start Over"));
    m_stopScanButton->setAccessibleName(QStringLiteral("Stop Scanning"));
    m_smalStopScanButton->setAccessibleName(QStringLiteral("Stop Scanning"));
    m_smalStopScanButton->setToolTip(QStringLiteral("Stop Scanning"));
    m_button->hide();
    // Both widths share one handler. It reads the closure at click time, so the closure may be set
    // or replaced after construction; while it is empty a click does nothing.
    for (QAbstractButton* button :
         {static_cast<QAbstractButton*>(m_button), static_cast<QAbstractButton*>(m_smallRefreshButton)})
        connect(button, &QAbstractButton::clicked, this, [this] {
            if (m_rescanAction)
                m_rescanAction();
        });
    for (QAbstractButton* button :
         {static_cast<QAbstractButton*>(m_stopScanButton), static_cast<QAbstractButton*>(m_smalStopScanButton)})
        connect(button, &QAbstractButton::clicked, this, [this] {
            if (m_stopScanAction)
                m_stopScanAction();
        });
    // Only asks: m_isExpanded stays as it is until setExpanded is called, so an unanswered request
    // is repeated with the same value on the next click.
    connect(m_expandCollapseButton, &QAbstractButton::clicked, this,
            [this] { Q_EMIT expandStateRequested(!m_isExpanded); });
    // Brings visibility, arrow direction, tooltip and geometry in line with the field defaults,
    // which give the wide start over button, enabled.
    setExpanded(true);
}

void ButtonViewController::setMode(ButtonPresenterMode mode)
{
    switch (mode) {
    case ButtonPresenterMode::hidden:
        // m_isScanning keeps its old value here; updateButtons returns before reading it, and the
        // other modes set it themselves.
        m_isAllButtonsHidden = true;
        m_isButtonsEnabled = true;
        break;
    case ButtonPresenterMode::startScan:
        m_isAllButtonsHidden = false;
        m_isScanning = false;
        m_isButtonsEnabled = true;
        break;
    case ButtonPresenterMode::stopScan:
        m_isAllButtonsHidden = false;
        m_isScanning = true;
        m_isButtonsEnabled = true;
        break;
    case ButtonPresenterMode::finishingScan:
        m_isScanning = true;
        m_isAllButtonsHidden = false;
        m_isButtonsEnabled = false;
        break;
    }
    updateButtons();
}

// Emits no signal, so a handler of expandStateRequested can call it directly without causing a
// loop. The flag must be stored first because updateButtons reads it.
void ButtonViewController::setExpanded(bool expanded)
{
    m_isExpanded = expanded;
    updateButtons();
    if (expanded)
        m_expandCollapseButton->showLeftArrow();
    else
        m_expandCollapseButton->showRightArrow();
    const QString tip = expanded ? QStringLiteral("Collapse Category List") : QStringLiteral("Expand Category List");
    m_expandCollapseButton->setToolTip(tip);
    m_expandCollapseButton->setAccessibleName(tip);
    layoutButtons();
}

void ButtonViewController::updateButtons()
{
    // The arrow and separator stay visible, so the column can still be folded in this mode.
    if (m_isAllButtonsHidden) {
        m_smallRefreshButton->hide();
        m_button->hide();
        m_stopScanButton->hide();
        m_smalStopScanButton->hide();
        return;
    }
    if (m_isScanning) {
        m_smallRefreshButton->hide();
        m_button->hide();
        m_stopScanButton->setVisible(m_isExpanded);
        m_smalStopScanButton->setVisible(!m_isExpanded);
    } else {
        m_stopScanButton->hide();
        m_smalStopScanButton->hide();
        m_button->setVisible(m_isExpanded);
        m_smallRefreshButton->setVisible(!m_isExpanded);
    }
    // Covers the invisible buttons too, so switching between wide and narrow while a scan is
    // finishing shows a button that is already disabled.
    for (QWidget* button : {static_cast<QWidget*>(m_smallRefreshButton), static_cast<QWidget*>(m_smalStopScanButton),
                            static_cast<QWidget*>(m_button), static_cast<QWidget*>(m_stopScanButton)})
        button->setEnabled(m_isButtonsEnabled);
}

void ButtonViewController::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutButtons();
}

// Works from the right edge inwards. With a width of 200 and an arrow 20 wide, the arrow starts at
// 170, the separator at 161, and the buttons get 139 pixels from 14 to 153, leaving a gap of 8
// before the separator.
void ButtonViewController::layoutButtons()
{
    const int h = height();
    const QSize arrow = m_expandCollapseButton->sizeHint();
    const int arrowX = width() - arrow.width() - 10;
    m_expandCollapseButton->setGeometry(arrowX, (h - arrow.height()) / 2, arrow.width(), arrow.height());
    m_separator->setGeometry(arrowX - 9, 12, 1, std::max(0, h - 24));
    const int left = 14;
    const int room = std::max(0, arrowX - 9 - 8 - left);
    // All four get the same left edge whether visible or not, so setMode can swap them without a
    // new layout; at most one is visible at a time.
    for (CustomButton* button :
         {static_cast<CustomButton*>(m_button), static_cast<CustomButton*>(m_stopScanButton),
          static_cast<CustomButton*>(m_smallRefreshButton), static_cast<CustomButton*>(m_smalStopScanButton)}) {
        const QSize size = button->sizeHint();
        button->setGeometry(left, (h - size.height()) / 2, std::min(size.width(), room), size.height());
    }
}

}  // namespace tdl::ui
