/*
 * Runs the category sidebar: a list view whose key presses become focus moves, and a presenter
 * that keeps one row chosen and reports the choice. A click, an arrow key or selectCategory ends
 * in the view's selection model. Its selectionChanged signal stores the choice in m_lastSelected
 * and queues a delayed report, and selectionDidChange tells the listener if no newer choice has
 * come by then. Model data changes start or stop a ticker that repaints the view while a row is
 * scanning.
 */
#include "ui/shell/AppContentGroupsPresenterImpl.h"

#include "ui/shell/AppContentGroupCell.h"
#include "ui/shell/AppContentGroupsModel.h"
#include "ui/views/colors/Palette.h"

#include <QKeyEvent>
#include <QWheelEvent>

#include <chrono>

namespace tdl::ui {

void AppContentGroupsListView::keyPressEvent(QKeyEvent* event)
{
    // Space and Tab are accepted here and do not reach QListView, so its own handling of them does
    // not run.
    if (event->key() == Qt::Key_Space) {
        Q_EMIT moveResponder(ResponderAction::moveToNextAndShowPreview);
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Tab) {
        Q_EMIT moveResponder(ResponderAction::moveToNextPresenter);
        event->accept();
        return;
    }
    // The base class handles the key first; Right and Left then also ask for a focus move. Up and
    // Down stay plain list navigation.
    QListView::keyPressEvent(event);
    if (event->key() == Qt::Key_Right)
        Q_EMIT moveResponder(ResponderAction::moveToNextPresenter);
    else if (event->key() == Qt::Key_Left)
        Q_EMIT moveResponder(ResponderAction::moveToPrevPresenter);
}

void AppContentGroupsListView::wheelEvent(QWheelEvent* event)
{
    // An ignored wheel event goes on to the parent widget, so the list stays still under the
    // wheel.
    event->ignore();
}

void AppContentGroupsListView::focusInEvent(QFocusEvent* event)
{
    QListView::focusInEvent(event);
    viewport()->update();
}

void AppContentGroupsListView::focusOutEvent(QFocusEvent* event)
{
    QListView::focusOutEvent(event);
    viewport()->update();
}

// The model and the cell are children of this object. The view has no parent here: it is held by a
// QPointer, since a parent widget may delete it first, and the destructor deletes it otherwise.
// The ticker's 40 ms step gives 25 repaints a second, and its callback checks the view for the
// same reason.
AppContentGroupsPresenterImpl::AppContentGroupsPresenterImpl(bool isExpanded,
                                                             std::shared_ptr<foundation::SerialExecutor> mainQueue,
                                                             std::shared_ptr<foundation::Clock> clock)
    : m_mainQueue(std::move(mainQueue)), m_model(new AppContentGroupsModel(this)),
      m_cell(new AppContentGroupCell(clock, this)), m_view(new AppContentGroupsListView),
      m_spinTicker(clock->makeTicker(std::chrono::milliseconds(40), [this] {
          if (m_view)
              m_view->viewport()->update();
      }))
{
    m_view->setObjectName(QStringLiteral("categorySidebar"));
    m_view->setAccessibleName(QStringLiteral("Categories"));
    m_view->setModel(m_model);
    m_view->setItemDelegate(m_cell);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setUniformItemSizes(false);
    m_view->setMouseTracking(true);
    QPalette palette = m_view->palette();
    palette.setColor(QPalette::Base, Palette::hex(QString::fromLatin1(AppContentGroupCell::kBackground)));
    palette.setColor(QPalette::Window, Palette::hex(QString::fromLatin1(AppContentGroupCell::kBackground)));
    m_view->setPalette(palette);
    m_view->setAutoFillBackground(true);
    m_view->viewport()->setAutoFillBackground(true);
    m_view->viewport()->setPalette(palette);

    // Selection follows the current row, so a current row set without being selected is chosen
    // too.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        // Only rows that can be chosen become current (the spacer cannot).
        if (current.isValid() && !m_view->selectionModel()->isSelected(current))
            m_view->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
    });
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // The list never has no choice: a click on the spacer or beside the
        // rows puts the last chosen row back.
        const auto selected = selectedCategoryItem();
        if (!selected) {
            if (m_lastSelected)
                selectCategory(*m_lastSelected);
            return;
        }
        // Putting the last row back after an empty selection arrives here with an unchanged value
        // and must not be reported again.
        if (selected == m_lastSelected && m_reportedOnce)
            return;
        m_lastSelected = selected;
        m_reportedOnce = true;
        // Each choice takes a new number and only the newest is reported. Three changes within 100
        // ms take 1, 2 and 3; the tasks holding 1 and 2 find 3 in the member and return.
        const auto generation = ++m_selectionGeneration;
        m_mainQueue->asyncAfter(std::chrono::milliseconds(100),
                                [this, generation, alive = std::weak_ptr<bool>(m_alive)] {
                                    // The alive check must come first, because the generation is a
                                    // member and cannot be read once the presenter is gone.
                                    if (alive.expired() || generation != m_selectionGeneration)
                                        return;
                                    selectionDidChange();
                                });
    });
    connect(m_view, &AppContentGroupsListView::moveResponder, this, [this](ResponderAction action) {
        // A move to the previous presenter stops here, so Left does not reach the listener.
        if (action == ResponderAction::moveToPrevPresenter)
            return;
        if (auto listener = m_listener.lock())
            listener->moveFocusFromCategories(action);
    });
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this] { updateSpinner(); });
    setExpanded(isExpanded);
}

AppContentGroupsPresenterImpl::~AppContentGroupsPresenterImpl()
{
    // Pending report tasks see the expired token from here on. Deleting through the QPointer does
    // nothing if the view is already gone.
    m_alive.reset();
    delete m_view.data();
}

// Gives nothing when no row is selected or when the selected row is not marked as a category row
// in the model.
std::optional<AppCategoryGroupType> AppContentGroupsPresenterImpl::selectedCategoryItem() const
{
    const auto rows = m_view->selectionModel()->selectedRows();
    if (rows.isEmpty() || !rows.first().data(AppContentGroupsModel::IsCategoryRole).toBool())
        return std::nullopt;
    return m_model->typeAt(rows.first().row());
}

// An unknown type or a row that cannot be chosen leaves the selection as it is. Otherwise the
// listener hears of it by the same delayed path as a click.
void AppContentGroupsPresenterImpl::selectCategory(const AppCategoryGroupType& type)
{
    const auto row = m_model->rowOf(type);
    if (!row || !m_model->index(*row).data(AppContentGroupsModel::IsCategoryRole).toBool())
        return;
    m_view->selectionModel()->setCurrentIndex(m_model->index(*row), QItemSelectionModel::ClearAndSelect);
}

void AppContentGroupsPresenterImpl::makeListFirstResponder()
{
    m_view->setFocus(Qt::OtherFocusReason);
}

void AppContentGroupsPresenterImpl::setExpanded(bool expanded)
{
    m_isExpanded = expanded;
    // The choice is read before the model changes its form, and is set again only if that change
    // lost it.
    const auto selected = selectedCategoryItem();
    m_model->setExpanded(expanded);
    if (selected && selectedCategoryItem() != selected)
        selectCategory(*selected);
}

void AppContentGroupsPresenterImpl::selectionDidChange()
{
    // The choice is read again when the delay ends, so the listener gets the row selected at that
    // moment.
    const auto selected = selectedCategoryItem();
    if (!selected)
        return;
    if (auto listener = m_listener.lock())
        listener->categoryItemSelected(*selected);
}

// One scanning row is enough to keep the ticker going. An active ticker is not started again,
// since dataChanged can come often during a scan.
void AppContentGroupsPresenterImpl::updateSpinner()
{
    bool scanning = false;
    for (int row = 0; row < m_model->rowCount(); ++row)
        scanning = scanning || m_model->index(row).data(AppContentGroupsModel::ScanningRole).toBool();
    if (scanning && !m_spinTicker->isActive())
        m_spinTicker->start();
    else if (!scanning)
        m_spinTicker->stop();
}

}  // namespace tdl::ui
