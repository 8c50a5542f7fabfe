#pragma once

#include "ui/views/outline/CommonOutlineViewMenuBuilder.h"
#include "ui/views/outline/MoveEventsProtocol.h"
#include "ui/views/outline/OutlineFlatModel.h"

#include <QMenu>
#include <QString>
#include <QTableView>

#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace tdl::ui {

class CommonOutlineViewDelegate;
class OutlineCellDelegate;
class CellPainter;
class TableRowView;

// The outline view of every list, always fully expanded: a table of one
// stretched column without headers or grid over one OutlineFlatModel, so
// Qt lays out no row (a row's place and height come from the vertical
// header's sections, set from the heights the delegate gives). Rows are
// drawn by the row painter and cell painter its delegate (the list
// controller) chooses. On top of the table view it adds
// the context menu of the row under the mouse built by `menuBuilder`, the
// keyboard moves out of the list told to `eventsDelegate` (Right: next;
// Left: previous; Tab and Shift+Tab follow the window's focus chain), a switch that swallows the wheel, arrow keys
// that skip unselectable rows and a selection that is never emptied by the
// user when empty selection is off. Return, Enter and Space are left to the
// parent widget (the controller). Main thread.
class CommonOutlineView : public QTableView {
    Q_OBJECT
public:
    explicit CommonOutlineView(QWidget* parent = nullptr);
    ~CommonOutlineView() override;

    const std::shared_ptr<CommonOutlineViewMenuBuilder>& menuBuilder() const { return m_menuBuilder; }
    void setMenuBuilder(std::shared_ptr<CommonOutlineViewMenuBuilder> builder) { m_menuBuilder = std::move(builder); }
    std::shared_ptr<MoveEventsProtocol> eventsDelegate() const { return m_eventsDelegate.lock(); }
    void setEventsDelegate(std::weak_ptr<MoveEventsProtocol> delegate) { m_eventsDelegate = std::move(delegate); }
    bool isScrollEnable() const { return m_isScrollEnable; }
    void setScrollEnable(bool enabled) { m_isScrollEnable = enabled; }

    // The owner that answers the row questions; cleared by it before it goes.
    void setOutlineDelegate(CommonOutlineViewDelegate* delegate) { m_outlineDelegate = delegate; }
    CommonOutlineViewDelegate* outlineDelegate() const { return m_outlineDelegate; }

    OutlineFlatModel& flatModel() { return *m_model; }
    const OutlineFlatModel& flatModel() const { return *m_model; }
    // Rebuilds the rows from `structure` (none: no rows).
    void reloadData(displaylists::ListStructureDisplayItem* structure);
    // Rebuilds the rows from the same structure.
    void reloadData();

    int numberOfRows() const { return m_model->numberOfRows(); }
    std::shared_ptr<displaylists::BaseListDisplayItem> itemAtRow(int row) const { return m_model->itemAtRow(row); }
    int rowForItem(const displaylists::BaseListDisplayItem* item) const { return m_model->rowForItem(item); }
    // -1 for an item without a row.
    int levelForItem(const displaylists::BaseListDisplayItem* item) const;
    std::shared_ptr<displaylists::BaseListDisplayItem> parentForItem(
        const displaylists::BaseListDisplayItem* item) const;
    // Children of `parent`, of the root for none.
    int numberOfChildrenOfItem(const displaylists::BaseListDisplayItem* parent) const
    {
        return m_model->numberOfChildren(parent);
    }
    // The selected row, -1 when none.
    int selectedRow() const;
    // Selects exactly that row (replacing the selection) and makes it current.
    void selectRow(int row);
    void scrollRowToVisible(int row);
    // The row at a point of the viewport, -1 below the last row.
    int rowAtPoint(const QPoint& viewportPoint) const;
    QRect rectOfRow(int row) const;
    // The row under the pointer, -1 when none.
    int hoveredRow() const { return m_hoveredRow; }
    // While the list has the keyboard focus its selection is drawn emphasized.
    bool isEmphasized() const { return hasFocus(); }

    bool allowsEmptySelection() const { return m_allowsEmptySelection; }
    void setAllowsEmptySelection(bool allows) { m_allowsEmptySelection = allows; }
    // How far each level below the root moves a row's content right; the
    // cell painters read it (every cell is given its whole row).
    void setIndentationPerLevel(qreal points) { m_indentation = qMax(0, qRound(points)); }
    int indentationPerLevel() const { return m_indentation; }
    void setTypeSelectEnabled(bool enabled) { m_typeSelect = enabled; }

    // Row painters and cell painters kept by identifier, made once and then
    // handed out again for every row that asks for the identifier.
    TableRowView* rowViewWithIdentifier(const QString& identifier) const;
    TableRowView* addRowView(std::unique_ptr<TableRowView> rowView);
    void registerCellPainter(const QString& identifier, std::function<std::unique_ptr<CellPainter>()> factory);
    CellPainter* makeView(const QString& identifier);

    // The context menu shown last (popped up, not run modally), while it is open.
    QMenu* shownContextMenu() const { return m_shownMenu.get(); }
    // The menu for a click at a viewport point: the builder's menu for the row
    // under it, none below the last row or without a builder.
    std::unique_ptr<QMenu> menuForPoint(const QPoint& viewportPoint) const;

    void keyboardSearch(const QString& search) override;

    // The height the delegate gives the row, in whole pixels, as the cells lay it out.
    int heightOfRow(int row) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    friend class OutlineCellDelegate;
    // Paints the whole row of `index` (option.rect): its row painter, its cell, the focus ring.
    void paintRow(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void applyRowHeights();
    bool isSelectableRow(int row) const;
    void setHoveredRow(int row);

    OutlineFlatModel* m_model;
    OutlineCellDelegate* m_cellDelegate;
    std::shared_ptr<CommonOutlineViewMenuBuilder> m_menuBuilder;
    std::weak_ptr<MoveEventsProtocol> m_eventsDelegate;
    bool m_isScrollEnable = true;
    bool m_allowsEmptySelection = true;
    bool m_typeSelect = true;
    CommonOutlineViewDelegate* m_outlineDelegate = nullptr;
    int m_hoveredRow = -1;
    int m_indentation = 0;
    std::map<QString, std::unique_ptr<TableRowView>> m_rowViews;
    std::map<QString, std::function<std::unique_ptr<CellPainter>()>> m_cellFactories;
    std::map<QString, std::unique_ptr<CellPainter>> m_cellPainters;
    std::unique_ptr<QMenu> m_shownMenu;
};

}  // namespace tdl::ui
