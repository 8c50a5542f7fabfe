/*
 * Places a search slot, two buttons and a busy indicator by hand, and passes the button clicks to
 * one listener. All positions come from layoutViews(), which works from the current width, the
 * buttons' size hints and two stored distances. updateButtonsLayout() derives those distances from
 * the moved-aside flag, so a change of the flag has to go through setButtonsHidden() to reach the
 * screen. A resize or a change of the selection action's title runs the same layout again.
 */
#include "ui/pages/bars/SearchBarWithSelectionActionsViewController.h"

#include "ui/pages/bars/BarLook.h"

#include "ui/pages/bars/SelectionActionProgressIndicator.h"
#include "ui/views/buttons/kinds/ListSelectAllCustomButton.h"

namespace tdl::ui {

namespace {

constexpr int kIndicatorGap = 4;
constexpr int kSearchGap = 8;
constexpr int kButtonGap = 12;
constexpr int kTrailingMargin = 8;
// The trailing constant while the buttons are moved aside; the difference to
// the resting constant is the busy indicator's room.
constexpr int kHiddenTrailing = 82;

}  // namespace

SearchBarWithSelectionActionsViewController::SearchBarWithSelectionActionsViewController(
    std::shared_ptr<foundation::Clock> clock, QWidget* parent)
    : QWidget(parent), m_searchContainerView(new QWidget(this)),
      m_deselectAllButton(CustomButton::make<ListSelectAllCustomButton>(QStringLiteral("Deselect All"), this)),
      m_selectAllButton(CustomButton::make<ListSelectAllCustomButton>(QStringLiteral("Select All"), this)),
      m_progressIndicator(new SelectionActionProgressIndicator(std::move(clock), this))
{
    setObjectName(QStringLiteral("searchBarWithSelectionActions"));
    fillWithContentBackground(*this);
    m_searchContainerView->setObjectName(QStringLiteral("searchContainerView"));
    m_deselectAllButton->setObjectName(QStringLiteral("deselectAllButton"));
    m_selectAllButton->setObjectName(QStringLiteral("selectionActionButton"));
    // An explicitly hidden child stays hidden when the bar is shown, so the indicator appears only
    // after startSelectionActionProgress().
    m_progressIndicator->hide();
    colourAsLinkButton(*m_deselectAllButton);
    colourAsLinkButton(*m_selectAllButton);
    // The listener is looked up at each click, so it may be set or replaced after construction;
    // with none set the click does nothing.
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
    // Only the difference to kHiddenTrailing reaches the layout: 110 - 82 = 28 pixels for the
    // indicator at rest, 82 - 82 = 0 while moved aside.
    m_deselectAllTrailing = m_isButtonsHidden ? kHiddenTrailing : 110;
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
    // No title means no selection action: the button goes and the layout closes its space, so
    // Deselect All moves right. The `enabled` argument is not used in this case.
    if (!title) {
        m_selectAllButton->hide();
        layoutViews();
        return;
    }
    m_selectAllButton->setEnabled(enabled);
    m_selectAllButton->show();
    m_selectAllButton->setTitle(*title);
    colourAsLinkButton(*m_selectAllButton);
    // A new title can change the button's size hint, and everything to its left is placed from
    // that.
    layoutViews();
}

void SearchBarWithSelectionActionsViewController::startSelectionActionProgress()
{
    // The button is disabled even when the indicator cannot be shown, so the action cannot be
    // clicked again while it runs.
    m_selectAllButton->setEnabled(false);
    // While the buttons are moved aside the indicator's room is 0, so there is no place to draw
    // it.
    if (m_isButtonsHidden)
        return;
    m_progressIndicator->show();
    m_progressIndicator->startAnimation();
}

void SearchBarWithSelectionActionsViewController::stopSelectionActionProgress()
{
    // Enables the button whatever its state was before the progress began; a caller that wants it
    // disabled afterwards must say so with setSelectionAction().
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
    // From the trailing edge: a margin, the busy indicator's room (none while
    // the buttons are moved aside), the selection-action button, a gap that
    // widens by buttonsHorizontalConstraint, Deselect All; the search bar's
    // slot takes the rest.
    const int w = width();
    const int h = height();
    // At rest with w = 600, and hints 80 wide for the selection button and 90 for Deselect All:
    // room 28, selection button 484 to 564, Deselect All 372 to 462, search slot 364 wide. Moved
    // aside: room 0, buttons 512 to 592 and 410 to 500, slot 402 wide.
    const int indicatorRoom = m_deselectAllTrailing - kHiddenTrailing;
    const QSize select = m_selectAllButton->sizeHint();
    const int selectRight = w - kTrailingMargin - indicatorRoom;
    // isHidden() is true only after an explicit hide, so the button keeps its width while the bar
    // itself is not on screen yet; isVisible() would be false then.
    const int selectLeft = m_selectAllButton->isHidden() ? selectRight : std::max(0, selectRight - select.width());
    m_selectAllButton->setGeometry(selectLeft, (h - select.height()) / 2, selectRight - selectLeft, select.height());
    const QSize indicator = m_progressIndicator->sizeHint();
    m_progressIndicator->setGeometry(selectRight + kIndicatorGap, (h - indicator.height()) / 2, indicator.width(),
                                     indicator.height());
    const QSize deselect = m_deselectAllButton->sizeHint();
    // The clamps to 0 here and below make a bar that is too narrow shrink Deselect All and the
    // search slot to nothing instead of giving them negative widths.
    const int deselectRight = std::max(0, selectLeft - kButtonGap - m_buttonsHorizontal);
    const int deselectLeft = std::max(0, deselectRight - deselect.width());
    m_deselectAllButton->setGeometry(deselectLeft, (h - deselect.height()) / 2, deselectRight - deselectLeft,
                                     deselect.height());
    m_searchContainerView->setGeometry(0, 0, std::max(0, deselectLeft - kSearchGap), h);
}

}  // namespace tdl::ui
