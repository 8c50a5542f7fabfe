/*
 * Lays out the bar and passes two things on to its delegate: a click on Next and each Show event.
 * The view decides nothing itself; setDetailsHidden switches the labels, the separator and the
 * button together, and the constructor leaves them as setDetailsHidden(true) would.
 */
#include "ui/pages/selection/SelectionStateViewController.h"

#include "ui/views/buttons/kinds/ReviewAndRemoveButton.h"
#include "ui/views/colors/AppColors.h"
#include "ui/views/small/SeparatorView.h"

#include <QEvent>
#include <QHBoxLayout>

namespace tdl::ui {

SelectionStateViewController::SelectionStateViewController(QWidget* parent)
    : QWidget(parent), m_selectedContainerView(new QWidget), m_totalContainerView(new QWidget),
      m_separator(new SeparatorView), m_nextBtn(CustomButton::make<ReviewAndRemoveButton>(QStringLiteral("Next")))
{
    setObjectName(QStringLiteral("selectionStateBar"));
    setAutoFillBackground(true);
    // palette() is copied here, so the new colour counts only after setPalette; auto-fill makes a
    // plain QWidget paint it.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, AppColors::contentBackground());
    setPalette(palette);
    setMinimumHeight(50);

    m_selectedContainerView->setObjectName(QStringLiteral("selectedContainerView"));
    m_totalContainerView->setObjectName(QStringLiteral("totalContainerView"));
    m_separator->setObjectName(QStringLiteral("separator"));
    m_separator->setFixedSize(1, 22);
    m_nextBtn->setObjectName(QStringLiteral("nextBtn"));
    m_nextBtn->setMinimumWidth(120);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 0, 20, 0);
    layout->setSpacing(16);
    // The children were made without a parent; adding them to the bar's layout makes the bar their
    // owner.
    layout->addWidget(m_selectedContainerView, 0, Qt::AlignVCenter);
    layout->addWidget(m_separator, 0, Qt::AlignVCenter);
    layout->addWidget(m_totalContainerView, 0, Qt::AlignVCenter);
    // Takes up the spare width, so Next stays at the right edge even while the hidden labels take
    // no room.
    layout->addStretch(1);
    layout->addWidget(m_nextBtn, 0, Qt::AlignVCenter);

    connect(m_nextBtn, &QAbstractButton::clicked, this, [this] { showModalSheet(); });

    // Must agree with m_isDetailsHidden, which starts as true.
    m_selectedContainerView->hide();
    m_totalContainerView->hide();
    m_separator->hide();
    m_nextBtn->setEnabled(false);
}

void SelectionStateViewController::setDetailsHidden(bool hidden)
{
    m_isDetailsHidden = hidden;
    m_selectedContainerView->setHidden(hidden);
    m_totalContainerView->setHidden(hidden);
    m_separator->setHidden(hidden);
    m_nextBtn->setEnabled(!hidden);
}

void SelectionStateViewController::setDelegate(SelectionStateViewControllerDelegate* delegate)
{
    // Not owned: the delegate has to pass null here before it dies.
    m_delegate = delegate;
}

bool SelectionStateViewController::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // Show comes each time the bar becomes visible, so the delegate has to bear repeated calls.
    if (event->type() == QEvent::Show && m_delegate)
        m_delegate->baseViewDidMoveToWindow();
    return handled;
}

void SelectionStateViewController::showModalSheet()
{
    if (m_delegate)
        m_delegate->nextPressed();
}

}  // namespace tdl::ui
