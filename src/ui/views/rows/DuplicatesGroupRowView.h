#pragma once

#include "ui/views/rows/FileListDisplayItemRowView.h"

namespace tdl::ui {

// Group rows of the duplicates and same-names group lists.
class DuplicatesGroupRowView : public FileListDisplayItemRowView {
protected:
    void drawSeparatorInRect(QPainter& painter, const QRectF& rect) override;
};

}  // namespace tdl::ui
