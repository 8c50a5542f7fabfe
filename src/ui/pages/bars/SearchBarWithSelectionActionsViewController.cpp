#include "ui/pages/bars/SearchBarWithSelectionActionsViewController.h"

#include "ui/pages/bars/SelectionActionProgressIndicator.h"
#include "ui/views/buttons/ButtonTitleColors.h"
#include "ui/views/buttons/kinds/ListSelectAllCustomButton.h"
#include "ui/views/colors/AppColors.h"
#include "ui/views/colors/NSColorExtra.h"

#include <QPalette>

namespace tdl::ui {

namespace {

constexpr int kIndicatorGap = 4;
constexpr int kSearchGap = 8;

void colourAsLink(CustomButton& button)
{
    setTitleColors(button, NSColorExtra::hex(QStringLiteral("2467c2")), NSColorExtra::hex(QStringLiteral("103875")));
}

}  // namespace

SearchBarWithSelectionActionsViewController::SearchBarWithSelectionActionsViewController(
    std::shared_ptr<foundation::Clock> clock, QWidget* parent)
    : QWidget(parent), m_searchContainerView(new QWidget(this)),
      m_deselectAllButton(CustomButton::make<ListSelectAllCustomButton>(QStringLiteral("Deselect All"), this)),
      m_selectAllButton(CustomButton::make<ListSelectAllCustomButton>(QStringLiteral("Select All"), this)),
      m_progressIndicator(new SelectionActionProgressIndicator(std::move(clock), this))
{
    setObjectName(QStringLiteral("searchBarWithSelectionActions"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, AppColors::contentBackground());
    setPalette(palette);
    m_searchContainerView->setObjectName(QStringLiteral("searchContainerView"));
    m_deselectAllButton->setObjectName(QStringLiteral("deselectAllButton"));
    m_selectAllButton->setObjectName(QStringLiteral("selectionActionButton"));
    m_progressIndicator->hide();
    colourAsLink(*m_deselectAllButton);
    colourAsLink(*m_selectAllButton);
    connect(m_deselectAllButton, &QAbstractButton::clicked, this, [this] {
        if (m_listener)
            m_listener->deselectAllClicked(*this);
    });
    connect(m_selectAllButton, &QAbstractButton::clicked, this, [this] {
        if (m_listener)
            m_listener->selectAllClicked(*this);
    });
    updateButtonsLayout();
}

SearchBarWithSelectionActionsViewController::~SearchBarWithSelectionActionsViewController() = default;

void SearchBarWithSelectionActionsViewController::setButtonsHidden(bool hidden)
{
    if (hidden == m_isButtonsHidden)
        return;
    m_isButtonsHidden = hidden;
    updateButtonsLayout();
}

void SearchBarWithSelectionActionsViewController::updateButtonsLayout()
{
    m_deselectAllTrailing = m_isButtonsHidden ? 82 : 110;
    m_buttonsHorizontal = m_isButtonsHidden ? 0 : 10;
    layoutViews();
}

void SearchBarWithSelectionActionsViewController::setDeselectActionEnable(bool enabled)
{
    m_isDeselectActionEnable = enabled;
    m_deselectAllButton->setEnabled(enabled);
}

void SearchBarWithSelectionActionsViewController::setSelectionAction(const std::optional<QString>& title, bool enabled)
{
    if (!title) {
        m_selectAllButton->hide();
        return;
    }
    m_selectAllButton->setEnabled(enabled);
    m_selectAllButton->show();
    m_selectAllButton->setTitle(*title);
    colourAsLink(*m_selectAllButton);
    layoutViews();
}

void SearchBarWithSelectionActionsViewController::startSelectionActionProgress()
{
    m_selectAllButton->setEnabled(false);
    if (m_isButtonsHidden)
        return;
    m_progressIndicator->show();
    m_progressIndicator->startAnimation();
}

void SearchBarWithSelectionActionsViewController::stopSelectionActionProgress()
{
    m_selectAllButton->setEnabled(true);
    m_progressIndicator->hide();
    m_progressIndicator->stopAnimation();
}

void SearchBarWithSelectionActionsViewController::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

void SearchBarWithSelectionActionsViewController::layoutViews()
{
    const int w = width();
    const int h = height();
    const QSize deselect = m_deselectAllButton->sizeHint();
    const int deselectRight = w - m_deselectAllTrailing;
    const int deselectLeft = std::max(0, deselectRight - deselect.width());
    m_deselectAllButton->setGeometry(deselectLeft, (h - deselect.height()) / 2, deselectRight - deselectLeft,
                                     deselect.height());
    const QSize select = m_selectAllButton->sizeHint();
    const int selectLeft = deselectRight + m_buttonsHorizontal;
    const int selectWidth = std::max(0, std::min(select.width(), w - selectLeft));
    m_selectAllButton->setGeometry(selectLeft, (h - select.height()) / 2, selectWidth, select.height());
    const QSize indicator = m_progressIndicator->sizeHint();
    m_progressIndicator->setGeometry(selectLeft + selectWidth + kIndicatorGap, (h - indicator.height()) / 2,
                                     indicator.width(), indicator.height());
    m_searchContainerView->setGeometry(0, 0, std::max(0, deselectLeft - kSearchGap), h);
}

}  // namespace tdl::ui
