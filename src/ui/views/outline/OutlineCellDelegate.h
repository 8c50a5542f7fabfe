#pragma once

#include "ui/views/outline/CellPainter.h"

#include <QStyledItemDelegate>

namespace tdl::ui {

class CommonOutlineView;

// The one item delegate of an outline view: the view paints the whole row
// (row painter, cell painter, focus ring), and the delegate hands the row's
// mouse and key events to the cell painter the view's owner chooses; row heights come from the owner's configuration, never from
// measuring text. No editors and no check-state role: a tick changes only
// through the cell, which applies the list's rules. Main thread.
class OutlineCellDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit OutlineCellDelegate(CommonOutlineView& view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }
    // The row's tool tip from its cell painter, shown as plain text.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // Plain text (lines apart by '\n') as a tool tip shows it: escaped into
    // markup of our own, since a tool tip takes any text that looks like
    // markup for markup.
    static QString plainTextToolTip(const QString& text);

    // The state a cell is painted and handles events in.
    TableCellState stateOf(const QStyleOptionViewItem& option, int row) const;

private:
    CommonOutlineView& m_view;
};

}  // namespace tdl::ui
