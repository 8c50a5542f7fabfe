#pragma once

#include "ui/views/rows/TableRowView.h"

namespace tdl::ui {

// Section rows of the group lists.
class DuplicatesSectionRowView final : public TableRowView {
protected:
    void drawBackgroundInRect(QPainter& painter, const QRectF& rect) override;
    void drawSelectionInRect(QPainter&, const QRectF&) override {}
};

}  // namespace tdl::ui
