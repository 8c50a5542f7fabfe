#pragma once

#include "displaylists/items/GroupDisplayItem.h"
#include "ui/views/cells/ConfigurableGroupCell.h"
#include "ui/views/outline/CellPainter.h"

#include <memory>

namespace tdl::ui {

// A group named by its file: icon, file name, total size and the
// selected-of-all badge. A group named by date is not taken (the cell keeps
// what it showed). Main thread.
class DuplicatesGroupDisplayItemCellPainter final : public CellPainter, public ConfigurableGroupCell {
public:
    static QString reuseIdentifier() { return QStringLiteral("DuplicatesGroupDisplayItemCellPainter"); }

    void configure(std::shared_ptr<displaylists::GroupDisplayItem> item) override;
    const std::shared_ptr<displaylists::GroupDisplayItem>& item() const { return m_item; }

    QString fileNameText() const;
    QString fileSizeText() const;

    void paint(QPainter& painter, const QRect& rect, const TableCellState& state) override;
    QString accessibleText() const override { return fileNameText(); }
    // The whole name, which the row may cut.
    QString toolTip() const override { return fileNameText(); }

private:
    std::shared_ptr<displaylists::GroupDisplayItem> m_item;
};

}  // namespace tdl::ui
