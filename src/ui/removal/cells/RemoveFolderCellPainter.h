#pragma once

#include "displaylists/removal/RemoveResultNodes.h"
#include "ui/views/outline/CellPainter.h"
#include "ui/views/path/PathWithoutIconsAndNotClickableView.h"

#include <QIcon>

#include <memory>

namespace tdl::ui {

// The header of a folder in the folders and outline arrangements of the
// remove sheet: the folder icon and the folder's path as plain folder names.
// One painter for every folder row, configured right before each. Main thread.
class RemoveFolderCellPainter final : public CellPainter {
public:
    static QString reuseIdentifier() { return QStringLiteral("RemoveFolderCellPainter"); }

    void configure(std::shared_ptr<displaylists::FolderDisplayItem> item);
    const std::shared_ptr<displaylists::FolderDisplayItem>& item() const { return m_item; }
    const PathWithoutIconsAndNotClickableView& pathControl() const { return m_pathControl; }
    QIcon icon() const;
    int leadingOffset() const { return m_leadingOffset; }
    void setLeadingOffset(int pixels) { m_leadingOffset = pixels; }

    void paint(QPainter& painter, const QRect& rect, const TableCellState& state) override;
    QString accessibleText() const override { return m_pathControl.url(); }

private:
    std::shared_ptr<displaylists::FolderDisplayItem> m_item;
    PathWithoutIconsAndNotClickableView m_pathControl;
    int m_leadingOffset = 15;
};

}  // namespace tdl::ui
