#pragma once

#include "displaylists/removal/RemoveItem.h"
#include "ui/removal/RemoveModelGateway.h"
#include "ui/removal/popover/RemoveStateButton.h"
#include "ui/views/outline/CellPainter.h"
#include "ui/views/path/PathWithoutIconsAndNotClickableView.h"

#include <QIcon>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace tdl::ui {

// The row of one file or folder of the remove sheet: check box, icon, name
// over full path, size over date, and after a run the state button in place
// of the check box. One painter serves every row: it is configured with a
// row's item right before the row is painted or gets an event, and shows
// the item's state of that moment, so a row repaints correctly as soon as
// the item reports a change (the outline model listens to the items). A
// click on the box asks the model through the sheet's gateway; the box shows
// the new value only when the model publishes it. Texts are plain. Main thread.
class RemoveItemCellPainter final : public CellPainter {
public:
    static QString reuseIdentifier() { return QStringLiteral("RemoveItemCellPainter"); }

    // `outlineView` is the list whose rows this cell paints: the failure popup
    // opens over its window. The view owns the cell.
    explicit RemoveItemCellPainter(QWidget* outlineView = nullptr);

    // Holds the item and fills every part from it.
    void configure(std::shared_ptr<displaylists::RemoveItem> item);
    const std::shared_ptr<displaylists::RemoveItem>& item() const { return m_item; }
    // Refreshes the check box and the state button from the item.
    void updateStatePart();
    // Whether a file's check box is shown, and so can be switched: before its
    // result, and unless a running removal skips it.
    static bool isCheckBoxShown(const displaylists::RemoveItem& item);
    // Where the content starts from the row's left edge (outline indentation included).
    int leadingOffset() const { return m_leadingOffset; }
    void setLeadingOffset(int pixels) { m_leadingOffset = pixels; }
    // Where a click on the box goes (the sheet's gateway).
    void setModel(std::shared_ptr<RemoveModelGateway> model) { m_model = std::move(model); }

    // What the row shows now.
    QString fileNameText() const;
    const PathWithoutIconsAndNotClickableView& path() const { return m_path; }
    QString sizeText() const;
    QString dateText() const;
    QIcon icon() const;
    bool isCheckBoxHidden() const { return m_checkBoxHidden; }
    bool isCheckBoxOn() const { return m_checkBoxOn; }
    const RemoveStateButton& stateButton() const { return m_stateButton; }
    RemoveStateButton& stateButton() { return m_stateButton; }

    // Where the check box and the state button sit in a row rectangle.
    QRect checkBoxRect(const QRect& row) const;
    QRect stateButtonRect(const QRect& row) const;

    // The check box was switched to `on`: the item is asked to take it.
    // Nothing without an item or while the box is hidden.
    void checkBoxAction(bool on);

    void paint(QPainter& painter, const QRect& rect, const TableCellState& state) override;
    // A left click on the shown check box toggles it, on the state button
    // explains a failure; both are taken whole so the row selection stays.
    bool handleEvent(QEvent* event, const QRect& rect, const TableCellState& state) override;
    QString accessibleText() const override { return fileNameText(); }
    QString toolTip() const override;

private:
    QPointer<QWidget> m_outlineView;
    std::shared_ptr<displaylists::RemoveItem> m_item;
    std::shared_ptr<RemoveModelGateway> m_model;
    PathWithoutIconsAndNotClickableView m_path;
    RemoveStateButton m_stateButton;
    bool m_checkBoxOn = false;
    bool m_checkBoxHidden = false;
    int m_leadingOffset = 15;
};

}  // namespace tdl::ui
