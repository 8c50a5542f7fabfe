#pragma once

#include "ui/views/cells/ConfigurableGroupCell.h"
#include "ui/views/outline/CellPainter.h"

namespace tdl::ui {

// A group named by its date (a photo session): icon, date, time of day,
// total size and the selected-of-all badge. A group named by file is not
// taken. Main thread.
class GroupWithDateTitleCellPainter final : public CellPainter, public ConfigurableGroupCell {
public:
    static QString reuseIdentifier() { return QStringLiteral("GroupWithDateTitleCellPainter"); }

    void configure(std::shared_ptr<displaylists::GroupDisplayItem> item) override;
    const std::shared_ptr<displaylists::GroupDisplayItem>& item() const { return m_item; }

    QString dateText() const;
    QString timeText() const;

    void paint(QPainter& painter, const QRect& rect, const TableCellState& state) override;
    QString accessibleText() const override { return dateText() + QLatin1Char(' ') + timeText(); }

private:
    std::shared_ptr<displaylists::GroupDisplayItem> m_item;
};

}  // namespace tdl::ui
