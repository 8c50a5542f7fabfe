#pragma once

#include "displaylists/items/SameNamesGroupDisplayItem.h"
#include "ui/views/outline/CellPainter.h"

#include <memory>

namespace tdl::ui {

// A group of files that share a name: icon, name, total size and the
// selected-of-all badge. Main thread.
class SameNamesGroupDisplayItemCellPainter final : public CellPainter {
public:
    static QString reuseIdentifier() { return QStringLiteral("SameNamesGroupDisplayItemCellPainter"); }

    void configure(std::shared_ptr<displaylists::SameNamesGroupDisplayItem> item) { m_item = std::move(item); }
    const std::shared_ptr<displaylists::SameNamesGroupDisplayItem>& item() const { return m_item; }
    QString fileNameText() const;

    void paint(QPainter& painter, const QRect& rect, const TableCellState& state) override;
    QString accessibleText() const override { return fileNameText(); }
    // The whole name, which the row may cut.
    QString toolTip() const override { return fileNameText(); }

private:
    std::shared_ptr<displaylists::SameNamesGroupDisplayItem> m_item;
};

}  // namespace tdl::ui
