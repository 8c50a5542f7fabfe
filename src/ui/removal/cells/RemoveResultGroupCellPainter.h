#pragma once

#include "displaylists/removal/RemoveResultNodes.h"
#include "ui/views/outline/CellPainter.h"

#include <memory>

namespace tdl::ui {

// The header over one result after a run with both results: the result's
// mark and its title ("Removed" or "Not Removed"). Main thread.
class RemoveResultGroupCellPainter final : public CellPainter {
public:
    static QString reuseIdentifier() { return QStringLiteral("RemoveResultGroupCellPainter"); }

    void configure(std::shared_ptr<displaylists::RemoveResultGroupItem> item);
    const std::shared_ptr<displaylists::RemoveResultGroupItem>& item() const { return m_item; }
    QString resultTitleText() const;

    void paint(QPainter& painter, const QRect& rect, const TableCellState& state) override;
    QString accessibleText() const override { return resultTitleText(); }

private:
    std::shared_ptr<displaylists::RemoveResultGroupItem> m_item;
};

}  // namespace tdl::ui
