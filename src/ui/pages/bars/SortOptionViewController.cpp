/*
 * Shows the current sort order and filter as a button title and offers both sets of choices in a
 * pop-up menu. The two stored options are the source for the title and for the check marks, which
 * are set just before the menu opens. A menu choice carries an integer tag, which is turned back
 * into an option, stored and reported to the delegate. The button is placed by hand, and the pane
 * paints the chevron from the button's geometry.
 */
#include "ui/pages/bars/SortOptionViewController.h"

#include "ui/pages/bars/BarLook.h"

#include "ui/views/buttons/ButtonTitleColors.h"
#include "ui/views/buttons/kinds/ListSortTypeCustomButton.h"
#include "ui/views/colors/Palette.h"

#include <QActionGroup>
#include <QMenu>
#include <QPainter>

namespace tdl::ui {

using model::AppCommonSortOption;
using model::SelectionFilterOption;

namespace {

constexpr int kLeftMargin = 16;
// Room after the title for the chevron that marks the button as a pop-up.
constexpr int kChevronRoom = 14;

// The word after "Sort by " on the button.
QString sortWord(AppCommonSortOption option)
{
    switch (option) {
    case AppCommonSortOption::sizeDescending:
    case AppCommonSortOption::sizeAscending: return QStringLiteral("Size");
    case AppCommonSortOption::nameAscending:
    case AppCommonSortOption::nameDescending: return QStringLiteral("Name");
    case AppCommonSortOption::dateDescending:
    case AppCommonSortOption::dateAscending: return QStringLiteral("Date");
    case AppCommonSortOption::kind: return QStringLiteral("Kind");
    }
    // Reached only for a value outside the enumerators; sortMenuItemSelected() falls back to a
    // size order too.
    return QStringLiteral("Size");
}

// The title keeps to the left of the button; the chevron takes its right end.
ViewSettings leftAligned()
{
    ViewSettings settings;
    settings.alignment = TextAlignment::left;
    return settings;
}

}  // namespace

SortOptionViewController::SortOptionViewController(QWidget* parent)
    : QWidget(parent), m_sortButton(CustomButton::make<ListSortTypeCustomButton>({}, this, leftAligned()))
{
    setObjectName(QStringLiteral("sortOptionPane"));
    fillWithContentBackground(*this);
    m_sortButton->setObjectName(QStringLiteral("sortButton"));
    m_sortButton->setCursor(Qt::PointingHandCursor);
    connect(m_sortButton, &QAbstractButton::clicked, this, [this] { sortButtonPressed(); });
    updateTitle();
    // Builds the menu now, so its items exist before the first click.
    sortMenu();
}

SortOptionViewController::~SortOptionViewController()
{
    // The menu has no parent, so nothing else deletes it along with the pane.
    delete m_sortMenu.data();
}

// The title leaves out the direction: `selected` with either name order gives "Show Selected |
// Sort by Name". The menu titles tell the two directions apart.
QString SortOptionViewController::titleFor(SelectionFilterOption filter, AppCommonSortOption sort)
{
    QString title = filter == SelectionFilterOption::selected ? QStringLiteral("Show Selected | ") : QString();
    return title + QStringLiteral("Sort by ") + sortWord(sort);
}

QString SortOptionViewController::menuTitle(AppCommonSortOption sort)
{
    switch (sort) {
    case AppCommonSortOption::sizeDescending: return QStringLiteral("Size: Large to Small");
    case AppCommonSortOption::sizeAscending: return QStringLiteral("Size: Small to Large");
    case AppCommonSortOption::nameAscending: return QStringLiteral("Name: A to Z");
    case AppCommonSortOption::nameDescending: return QStringLiteral("Name: Z to A");
    case AppCommonSortOption::dateDescending: return QStringLiteral("Date: Newest to Oldest");
    case AppCommonSortOption::dateAscending: return QStringLiteral("Date: Oldest to Newest");
    case AppCommonSortOption::kind: return QStringLiteral("Sort by Kind");
    }
    return {};
}

QString SortOptionViewController::menuTitle(SelectionFilterOption filter)
{
    return filter == SelectionFilterOption::selected ? QStringLiteral("Show Selected") : QStringLiteral("Show All");
}

// Changes the display without telling the delegate, so the presenter can call it from its own
// handling of a change without a loop. setSortOption() differs in this.
void SortOptionViewController::setSelectionOption(SelectionFilterOption option)
{
    m_selectionOption = option;
    updateTitle();
}

void SortOptionViewController::setSortOption(AppCommonSortOption option)
{
    m_sortOption = option;
    updateTitle();
    // Reports each call, also for an unchanged order and for one set by the presenter. The order
    // is stored first because the delegate reads it back through sortOption().
    if (m_delegate)
        m_delegate->sortOptionChanged(*this);
}

QMenu& SortOptionViewController::sortMenu()
{
    // Later calls return the menu already built, so the items and their connections are made once.
    if (m_sortMenu)
        return *m_sortMenu;
    // A top-level menu, not a child: a child of this pane would be torn down
    // with it in the middle of a pop-up's own teardown.
    m_sortMenu = new QMenu;
    m_sortMenu->setObjectName(QStringLiteral("sortMenu"));
    // One order and one filter are on at a time: each set is a group of radio items.
    auto* sortGroup = new QActionGroup(m_sortMenu);
    auto* filterGroup = new QActionGroup(m_sortMenu);
    for (const AppCommonSortOption option : model::allAppCommonSortOptions) {
        QAction* action = m_sortMenu->addAction(menuTitle(option));
        action->setCheckable(true);
        action->setActionGroup(sortGroup);
        // Both sets share one range of tags: a sort order uses its raw value and a filter adds
        // filterTagBase to its own. filterTagBase must stay above the sort orders' raw values, or
        // menuWillOpen() would take a sort item for a filter.
        const int tag = static_cast<int>(option);
        action->setData(tag);
        // triggered comes from a user's choice and not from setChecked(), so updating the marks in
        // menuWillOpen() does not count as a choice.
        connect(action, &QAction::triggered, this, [this, tag] { sortMenuItemSelected(tag); });
    }
    m_sortMenu->addSeparator();
    for (const SelectionFilterOption option : model::allSelectionFilterOptions) {
        QAction* action = m_sortMenu->addAction(menuTitle(option));
        action->setCheckable(true);
        action->setActionGroup(filterGroup);
        const int tag = filterTagBase + static_cast<int>(option);
        action->setData(tag);
        connect(action, &QAction::triggered, this, [this, tag] { filterMenuItemSelected(tag); });
    }
    connect(m_sortMenu, &QMenu::aboutToShow, this, [this] { menuWillOpen(); });
    return *m_sortMenu;
}

void SortOptionViewController::updateTitle()
{
    const QString title = titleFor(m_selectionOption, m_sortOption);
    m_sortButton->setTitle(title);
    m_sortButton->setAccessibleName(title);
    setTitleColors(*m_sortButton, Palette::hex(QStringLiteral("747474")), Palette::hex(QStringLiteral("424242")));
    // The new title can change the button's size hint, so the button is placed again.
    layoutButton();
}

void SortOptionViewController::sortButtonPressed()
{
    // Opens 5 pixels below the button's lower left corner. popup() returns at once; the choice
    // arrives later through the items' triggered signals.
    sortMenu().popup(m_sortButton->mapToGlobal(QPoint(0, m_sortButton->height() + 5)));
}

// Sets the marks from the stored options at each opening, since the setters change those options
// without touching the menu. Separators carry no tag and are skipped.
void SortOptionViewController::menuWillOpen()
{
    for (QAction* action : m_sortMenu->actions()) {
        if (action->isSeparator())
            continue;
        const int tag = action->data().toInt();
        if (tag >= filterTagBase)
            action->setChecked(tag - filterTagBase == static_cast<int>(m_selectionOption));
        else
            action->setChecked(tag == static_cast<int>(m_sortOption));
    }
}

void SortOptionViewController::sortMenuItemSelected(int tag)
{
    // A tag that matches no sort order falls back to largest first. setSortOption() then updates
    // the title and tells the delegate.
    setSortOption(model::appCommonSortOptionFromRawValue(tag).value_or(AppCommonSortOption::sizeDescending));
}

void SortOptionViewController::filterMenuItemSelected(int tag)
{
    const auto option =
        model::selectionFilterOptionFromRawValue(tag - filterTagBase).value_or(SelectionFilterOption::all);
    // The title changes before the delegate hears of the choice. The delegate gets the option even
    // if it was already on and decides itself whether that is a change.
    m_selectionOption = option;
    updateTitle();
    if (m_delegate)
        m_delegate->selectionOptionChanged(option);
}

QSize SortOptionViewController::sizeHint() const
{
    // The last 8 pixels are a margin on the right: a title hint of 100 gives 16 + 100 + 14 + 8 =
    // 138.
    return {kLeftMargin + m_sortButton->sizeHint().width() + kChevronRoom + 8, 43};
}

void SortOptionViewController::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutButton();
}

void SortOptionViewController::layoutButton()
{
    const QSize size = m_sortButton->sizeHint() + QSize(kChevronRoom, 0);
    // The button gets its title's width plus the chevron's room, but no more than the pane has
    // left. With a title hint of 100 it is 114 wide in a 138-pixel pane (room 122) and 84 wide in
    // a 100-pixel pane.
    const int room = std::max(0, width() - kLeftMargin);
    m_sortButton->setGeometry(kLeftMargin, (height() - size.height()) / 2, std::min(size.width(), room), size.height());
    // The chevron belongs to this pane's own painting, so it must be redrawn when the button moves
    // or changes width.
    update();
}

void SortOptionViewController::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // The chevron sits in the button's room after its title, under the button,
    // so a click on it opens the menu too.
    const QRect button = m_sortButton->geometry();
    // The chevron's lowest point. QRect::right() is left + width - 1, so a button at 16 that is
    // 114 wide has right 129 and the tip at x = 129 - 7 + 2 = 124; the arms reach from 120 to 128,
    // inside the chevron's room.
    const QPointF tip(button.right() - kChevronRoom / 2.0 + 2, button.center().y() + 2.5);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(Palette::hex(QStringLiteral("747474")), 1.4);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    const QPointF points[] = {tip + QPointF(-4, -4), tip, tip + QPointF(4, -4)};
    painter.drawPolyline(points, 3);
}

}  // namespace tdl::ui
