#include "ui/views/outline/CommonOutlineView.h"

#include "ui/views/outline/CellPainter.h"
#include "ui/views/outline/CommonOutlineViewDelegate.h"
#include "ui/views/outline/OutlineCellDelegate.h"
#include "ui/views/rows/TableRowView.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace tdl::ui {

using displaylists::BaseListDisplayItem;

CommonOutlineView::CommonOutlineView(QWidget* parent)
    : QTableView(parent), m_model(new OutlineFlatModel(this)), m_cellDelegate(new OutlineCellDelegate(*this))
{
    m_model->setSelectable([this](const std::shared_ptr<BaseListDisplayItem>& item) {
        return !m_outlineDelegate || m_outlineDelegate->shouldSelectItem(item);
    });
    m_model->setTextProvider([this](const std::shared_ptr<BaseListDisplayItem>& item) {
        CellPainter* cell = m_outlineDelegate ? m_outlineDelegate->cellPainterForItem(item) : nullptr;
        return cell ? cell->accessibleText() : QString();
    });
    setModel(m_model);
    setItemDelegate(m_cellDelegate);
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    // Heights are ours alone: set per row by applyRowHeights(), never measured.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setTabKeyNavigation(false);
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { m_hoveredRow = -1; });
}

CommonOutlineView::~CommonOutlineView() = default;

void CommonOutlineView::reloadData(displaylists::ListStructureDisplayItem* structure)
{
    m_model->setStructure(structure);
    applyRowHeights();
}

void CommonOutlineView::reloadData()
{
    m_model->reload();
    applyRowHeights();
}

int CommonOutlineView::heightOfRow(int row) const
{
    const auto* entry = m_model->rowAt(row);
    const qreal height =
        m_outlineDelegate && entry && entry->item ? m_outlineDelegate->heightOfRowByItem(entry->item) : 17;
    return qMax(1, qRound(height));
}

void CommonOutlineView::applyRowHeights()
{
    // The rows' places come from the vertical header: every section takes
    // the most common height, and only the rows of another height are set
    // one by one, so a long list of like rows costs a pass over its rows and
    // a few resizes. Heights follow from the structure only, so they hold
    // until the next reload. Where the delegate says a row's height follows
    // from its item's class, one row of each class is asked (the rows know
    // their class without reading the item).
    const int rows = numberOfRows();
    if (rows == 0)
        return;
    std::vector<int> heightOfClass;
    if (m_outlineDelegate && m_outlineDelegate->rowHeightFollowsItemClass())
        for (const auto& itemClass : m_model->itemClasses())
            heightOfClass.push_back(heightOfRow(itemClass.firstRow));
    std::vector<int> heights(static_cast<std::size_t>(rows));
    std::vector<std::pair<int, int>> counts;  // height, rows
    std::size_t last = 0;
    for (int row = 0; row < rows; ++row) {
        const std::size_t itemClass = m_model->rowAt(row)->itemClass;
        const int height = itemClass < heightOfClass.size() ? heightOfClass[itemClass] : heightOfRow(row);
        heights[static_cast<std::size_t>(row)] = height;
        if (last >= counts.size() || counts[last].first != height) {
            last = static_cast<std::size_t>(
                std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == height; }) -
                counts.begin());
            if (last == counts.size())
                counts.emplace_back(height, 0);
        }
        ++counts[last].second;
    }
    const int common = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                           return a.second < b.second;
                       })->first;
    // Unannounced: the sections just came anew with the rows, and the view
    // is laid out and repainted whole after a reset anyway; each notice
    // would queue its row for a relayout of its own.
    QHeaderView* header = verticalHeader();
    const QSignalBlocker quiet(header);
    header->setUpdatesEnabled(false);
    // Also sets every section back to it: a reset keeps the sizes of the last rows.
    header->setDefaultSectionSize(common);
    for (int row = 0; row < rows; ++row)
        if (heights[static_cast<std::size_t>(row)] != common)
            header->resizeSection(row, heights[static_cast<std::size_t>(row)]);
    header->setUpdatesEnabled(true);
    updateGeometries();
    viewport()->update();
}

int CommonOutlineView::levelForItem(const BaseListDisplayItem* item) const
{
    const auto* row = m_model->rowAt(rowForItem(item));
    return row ? row->level : -1;
}

std::shared_ptr<BaseListDisplayItem> CommonOutlineView::parentForItem(const BaseListDisplayItem* item) const
{
    const auto* row = m_model->rowAt(rowForItem(item));
    return row ? m_model->itemAtRow(row->parent) : nullptr;
}

int CommonOutlineView::selectedRow() const
{
    if (!selectionModel())
        return -1;
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : OutlineFlatModel::rowOfIndex(rows.first());
}

void CommonOutlineView::selectRow(int row)
{
    const QModelIndex index = m_model->indexOfRow(row);
    if (!index.isValid())
        return;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void CommonOutlineView::scrollRowToVisible(int row)
{
    const QModelIndex index = m_model->indexOfRow(row);
    if (index.isValid())
        scrollTo(index, QAbstractItemView::EnsureVisible);
}

int CommonOutlineView::rowAtPoint(const QPoint& viewportPoint) const
{
    return OutlineFlatModel::rowOfIndex(indexAt(viewportPoint));
}

QRect CommonOutlineView::rectOfRow(int row) const
{
    const QRect rect = visualRect(m_model->indexOfRow(row));
    return rect.isValid() ? QRect(0, rect.y(), viewport()->width(), rect.height()) : QRect();
}

TableRowView* CommonOutlineView::rowViewWithIdentifier(const QString& identifier) const
{
    auto found = m_rowViews.find(identifier);
    return found == m_rowViews.end() ? nullptr : found->second.get();
}

TableRowView* CommonOutlineView::addRowView(std::unique_ptr<TableRowView> rowView)
{
    auto& slot = m_rowViews[rowView->identifier()];
    slot = std::move(rowView);
    return slot.get();
}

void CommonOutlineView::registerCellPainter(const QString& identifier,
                                            std::function<std::unique_ptr<CellPainter>()> factory)
{
    m_cellFactories[identifier] = std::move(factory);
    m_cellPainters.erase(identifier);
}

CellPainter* CommonOutlineView::makeView(const QString& identifier)
{
    auto made = m_cellPainters.find(identifier);
    if (made != m_cellPainters.end())
        return made->second.get();
    auto factory = m_cellFactories.find(identifier);
    if (factory == m_cellFactories.end())
        return nullptr;
    auto& slot = m_cellPainters[identifier];
    slot = factory->second();
    return slot.get();
}

std::unique_ptr<QMenu> CommonOutlineView::menuForPoint(const QPoint& viewportPoint) const
{
    const int row = rowAtPoint(viewportPoint);
    if (row < 0 || row >= numberOfRows())
        return nullptr;
    auto item = itemAtRow(row);
    if (!item || !m_menuBuilder)
        return nullptr;
    return m_menuBuilder->menuForItem(item);
}

void CommonOutlineView::contextMenuEvent(QContextMenuEvent* event)
{
    // The clicked row is neither selected nor highlighted: the menu's actions
    // work on the item the builder remembered.
    m_shownMenu = menuForPoint(event->pos());
    if (m_shownMenu)
        m_shownMenu->popup(event->globalPos());
    event->accept();
}

void CommonOutlineView::keyboardSearch(const QString& search)
{
    if (m_typeSelect)
        QTableView::keyboardSearch(search);
}

void CommonOutlineView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // The owning controller acts on these (tick, preview).
        event->ignore();
        return;
    case Qt::Key_Right:
        event->accept();
        if (auto delegate = m_eventsDelegate.lock())
            delegate->moveToNext();
        return;
    case Qt::Key_Left:
        event->accept();
        if (auto delegate = m_eventsDelegate.lock())
            delegate->moveToPrevious();
        return;
    default: QTableView::keyPressEvent(event);
    }
}

void CommonOutlineView::wheelEvent(QWheelEvent* event)
{
    if (!m_isScrollEnable) {
        // Swallowed: neither this list nor anything around it scrolls.
        event->accept();
        return;
    }
    QTableView::wheelEvent(event);
}

void CommonOutlineView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        // The context menu follows; it works on its row without selecting it.
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid() && !m_allowsEmptySelection) {
        // A click below the last row keeps the selection.
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    const QModelIndex previousCurrent = currentIndex();
    QTableView::mousePressEvent(event);
    if (index.isValid() && !isSelectableRow(OutlineFlatModel::rowOfIndex(index)) && previousCurrent.isValid())
        selectionModel()->setCurrentIndex(previousCurrent, QItemSelectionModel::NoUpdate);
}

void CommonOutlineView::setHoveredRow(int row)
{
    if (row == m_hoveredRow)
        return;
    const QRect old = rectOfRow(m_hoveredRow);
    m_hoveredRow = row;
    if (old.isValid())
        viewport()->update(old);
    const QRect now = rectOfRow(row);
    if (now.isValid())
        viewport()->update(now);
}

void CommonOutlineView::mouseMoveEvent(QMouseEvent* event)
{
    setHoveredRow(rowAtPoint(event->position().toPoint()));
    QTableView::mouseMoveEvent(event);
}

void CommonOutlineView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // The rows moved under a resting pointer: the hovered row is the one now below it.
    const QPoint pointer = viewport()->mapFromGlobal(QCursor::pos());
    setHoveredRow(viewport()->underMouse() && viewport()->rect().contains(pointer) ? rowAtPoint(pointer) : -1);
}

void CommonOutlineView::leaveEvent(QEvent* event)
{
    setHoveredRow(-1);
    QTableView::leaveEvent(event);
}

bool CommonOutlineView::viewportEvent(QEvent* event)
{
    // The pointer leaves the rows through the viewport.
    if (event->type() == QEvent::Leave)
        setHoveredRow(-1);
    return QTableView::viewportEvent(event);
}

void CommonOutlineView::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    viewport()->update();
}

void CommonOutlineView::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    viewport()->update();
}

void CommonOutlineView::paintRow(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int row = OutlineFlatModel::rowOfIndex(index);
    auto item = itemAtRow(row);
    if (!item)
        return;
    // A row on screen is told of its item's changes from now on.
    m_model->watchRow(row);
    TableRowView* rowView = m_outlineDelegate ? m_outlineDelegate->rowViewForItem(item) : nullptr;
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QRectF rowRect(0, option.rect.y(), viewport()->width(), option.rect.height());
    if (rowView)
        rowView->draw(painter, rowRect, selected, isEmphasized());
    else if (selected)
        painter.fillRect(rowRect,
                         palette().color(isEmphasized() ? QPalette::Active : QPalette::Inactive, QPalette::Highlight));
    if (CellPainter* cell = m_outlineDelegate ? m_outlineDelegate->cellPainterForItem(item) : nullptr)
        cell->paint(painter, rowRect.toRect(), m_cellDelegate->stateOf(option, row));
    // The focus indicator: a ring inside the current row while the list has the keyboard.
    if (hasFocus() && index == currentIndex()) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        QColor ring = palette().color(QPalette::Active, QPalette::Highlight);
        ring.setAlpha(200);
        painter.setPen(QPen(ring, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(rowRect.adjusted(2, 2, -2, -2), 3, 3);
        painter.restore();
    }
}

bool CommonOutlineView::isSelectableRow(int row) const
{
    return m_model->flags(m_model->indexOfRow(row)).testFlag(Qt::ItemIsSelectable);
}

QModelIndex CommonOutlineView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex start = currentIndex();
    // A table's Home and End go along the row; in a list they go to its ends.
    if (cursorAction == MoveHome || cursorAction == MoveEnd)
        modifiers |= Qt::ControlModifier;
    QModelIndex next = QTableView::moveCursor(cursorAction, modifiers);
    if (!next.isValid() || isSelectableRow(OutlineFlatModel::rowOfIndex(next)))
        return next;
    // Unselectable rows (section headers) are stepped over in the direction
    // of the move; when nothing selectable lies that way, the cursor stays.
    const bool up = cursorAction == MoveUp || cursorAction == MovePageUp || cursorAction == MoveHome ||
        cursorAction == MovePrevious;
    const int step = up ? -1 : 1;
    for (int row = OutlineFlatModel::rowOfIndex(next) + step; row >= 0 && row < numberOfRows(); row += step) {
        if (isSelectableRow(row))
            return m_model->indexOfRow(row);
    }
    if (cursorAction == MoveHome || cursorAction == MoveEnd) {
        // Home on a list that starts with a header: the first selectable row below it.
        for (int row = OutlineFlatModel::rowOfIndex(next) - step; row >= 0 && row < numberOfRows(); row -= step) {
            if (isSelectableRow(row))
                return m_model->indexOfRow(row);
        }
    }
    return start;
}

QItemSelectionModel::SelectionFlags CommonOutlineView::selectionCommand(const QModelIndex& index,
                                                                        const QEvent* event) const
{
    if (index.isValid() && !isSelectableRow(OutlineFlatModel::rowOfIndex(index)))
        return QItemSelectionModel::NoUpdate;
    if (!m_allowsEmptySelection) {
        if (!index.isValid())
            return QItemSelectionModel::NoUpdate;
        // Ctrl-click on the one selected row would leave nothing selected.
        if (selectionModel() && selectionModel()->isSelected(index))
            return QItemSelectionModel::NoUpdate;
    }
    return QTableView::selectionCommand(index, event);
}

void CommonOutlineView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTableView::selectionChanged(selected, deselected);
    if (m_outlineDelegate)
        m_outlineDelegate->outlineViewSelectionDidChange();
}

}  // namespace tdl::ui
