/*
 * Provides the native frame, keeps its placement as a block of bytes in the settings, and replaces
 * Qt's Tab order with one computed from where the controls stand. That order is worked out afresh
 * at each Tab step, so controls that appear, hide or move need no registration. Closing and Escape
 * go to callbacks set from outside; one left unset changes nothing in the window's normal
 * behaviour.
 */
#include "ui/shell/MainWindowController.h"

#include "ui/frame/AppLayoutConst.h"
#include "ui/shell/AppContentGroupsPresenterImpl.h"
#include "ui/views/colors/AppColors.h"
#include "ui/views/markup/AppShareConstants.h"
#include "ui/views/outline/CommonOutlineView.h"

#include <algorithm>
#include <tuple>

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>

namespace tdl::ui {

MainWindowController::MainWindowController(QWidget* parent) : QMainWindow(parent), m_workView(new QWidget)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QApplication::applicationDisplayName());
    setWindowIcon(QApplication::windowIcon());
    m_workView->setObjectName(QStringLiteral("workView"));
    QPalette palette = m_workView->palette();
    palette.setColor(QPalette::Window, AppColors::contentBackground());
    m_workView->setPalette(palette);
    // Without auto fill the child would show its parent's background and the palette colour set
    // above would have no effect.
    m_workView->setAutoFillBackground(true);
    setCentralWidget(m_workView);
    setMinimumSize(820, 560);
    resize(1100, 720);
}

void MainWindowController::storePlacement(foundation::SettingsStore& defaults) const
{
    const QByteArray bytes = saveGeometry();
    defaults.setObject(kPlacementKey, foundation::StoredValue(foundation::StoredData(bytes.begin(), bytes.end())));
}

void MainWindowController::restorePlacement(const foundation::SettingsStore& defaults)
{
    const auto stored = defaults.objectForKey(kPlacementKey);
    // A missing key and a value of another type both leave bytes null, and the window then keeps
    // the geometry it has.
    const auto* bytes = stored ? std::get_if<foundation::StoredData>(&stored->value) : nullptr;
    if (!bytes || bytes->empty())
        return;
    restoreGeometry(QByteArray(reinterpret_cast<const char*>(bytes->data()), static_cast<qsizetype>(bytes->size())));
}

bool MainWindowController::hasAttachedSheet() const
{
    // The search covers the whole child tree. Visibility is tested because a dismissed dialog can
    // remain a child until its deferred deletion.
    for (const QDialog* dialog : findChildren<QDialog*>())
        if (dialog->isVisible() && dialog->windowModality() != Qt::NonModal)
            return true;
    return false;
}

void MainWindowController::performZoom()
{
    if (!windowShouldZoom())
        return;
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
}

QList<QWidget*> MainWindowController::tabOrder() const
{
    // A widget's own position is relative to its parent, so all places are mapped to m_workView
    // before they are compared.
    const auto rectOf = [this](const QWidget* widget) {
        return QRect(widget->mapTo(m_workView, QPoint(0, 0)), widget->size());
    };
    // isVisibleTo ignores whether the window itself is shown, so the order can be computed before
    // that. A widget with a focus proxy is left out because focus given to it goes to the proxy.
    const auto takesTab = [this](const QWidget* widget) {
        return widget->isVisibleTo(m_workView) && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) &&
            !widget->focusProxy();
    };
    QWidget* categories = nullptr;
    for (auto* list : m_workView->findChildren<AppContentGroupsListView*>())
        if (takesTab(list))
            categories = list;
    // Without a category list the edge is -1, so no control centred at zero or beyond counts as
    // part of the left column.
    const int columnRight = categories ? rectOf(categories).right() : -1;
    // The page's main list: the widest list right of the left column.
    QRect listRect;
    for (auto* list : m_workView->findChildren<CommonOutlineView*>()) {
        const QRect at = rectOf(list);
        // Only a strictly wider list replaces the one held, so of two equally wide lists the first
        // found stays.
        if (takesTab(list) && at.left() > columnRight && at.width() > listRect.width())
            listRect = at;
    }
    const int headerBottom = AppLayoutConst::headerHeight;
    const int bottomBarTop = m_workView->height() - AppShareConstants::bottomBarHeight;
    // Where a control stands in the walk: by the part of the window it is in.
    const auto rankOf = [&](const QWidget* widget) {
        const QRect at = rectOf(widget);
        const QPoint centre = at.center();
        if (widget == categories)
            return 0;
        // The order of the tests matters: the left column is settled before the heights are looked
        // at, so one of its buttons gets 6 even when it is level with the header or the bottom
        // bar.
        if (centre.x() <= columnRight)
            return 6;
        if (centre.y() < headerBottom)
            return 1;
        if (centre.y() >= bottomBarTop)
            return 5;
        if (listRect.isValid() && at == listRect)
            return 3;
        if (listRect.isValid() && centre.x() > listRect.right())
            return 4;
        // What remains is in the page body and not past the list's right edge, so it comes before
        // the list. Without a list the whole page body lands here.
        return 2;
    };
    struct Entry {
        int rank;
        QRect at;
        QWidget* widget;
    };
    std::vector<Entry> entries;
    for (auto* widget : m_workView->findChildren<QWidget*>()) {
        if (!takesTab(widget))
            continue;
        // A list's own viewport and children are the list.
        bool insideList = false;
        // The climb starts at the parent, so the list itself is still entered.
        for (QWidget* up = widget->parentWidget(); up && up != m_workView; up = up->parentWidget())
            if (qobject_cast<QAbstractItemView*>(up))
                insideList = true;
        if (!insideList)
            entries.push_back({rankOf(widget), rectOf(widget), widget});
    }
    // Within one rank the higher control comes first and left only breaks ties: top 10, left 200
    // goes before top 12, left 20. Controls equal in all three keep the order in which they were
    // found.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return std::make_tuple(a.rank, a.at.top(), a.at.left()) < std::make_tuple(b.rank, b.at.top(), b.at.left());
    });
    QList<QWidget*> order;
    for (const auto& entry : entries)
        order.push_back(entry.widget);
    return order;
}

bool MainWindowController::focusNextPrevChild(bool next)
{
    const QList<QWidget*> order = tabOrder();
    // An empty walk goes to Qt's own handling, which also keeps the remainder below from dividing
    // by zero.
    if (order.isEmpty())
        return QMainWindow::focusNextPrevChild(next);
    // The control that has the focus, or the one of the walk it is inside.
    qsizetype at = -1;
    for (QWidget* focused = QApplication::focusWidget(); focused && at < 0; focused = focused->parentWidget())
        at = order.indexOf(focused);
    const qsizetype count = order.size();
    // With no focus inside the walk, it starts at the first control, or at the last when going
    // back. Going back adds count - 1 so that the sum is not negative: with 5 controls, 0 leads to
    // (0 + 4) % 5 = 4, and forward from 4 leads to (4 + 1) % 5 = 0.
    const qsizetype to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    order[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void MainWindowController::keyPressEvent(QKeyEvent* event)
{
    QMainWindow::keyPressEvent(event);
    // The listener runs whether or not the base class accepted the key.
    if (event->key() == Qt::Key_Escape && onEscape)
        onEscape();
}

void MainWindowController::closeEvent(QCloseEvent* event)
{
    // A refusal returns before the will-close callback, so nothing outside is told of a close that
    // does not happen.
    if (windowShouldClose && !windowShouldClose()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    // The base class has its say first; the callback runs only if the event is still accepted.
    if (event->isAccepted() && onWindowWillCloseAction)
        onWindowWillCloseAction();
}

}  // namespace tdl::ui
