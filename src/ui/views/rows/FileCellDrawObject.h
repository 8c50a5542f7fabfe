#pragma once

#include "ui/views/rows/CellPosition.h"

#include <QColor>
#include <QPainterPath>
#include <QRectF>

namespace tdl::ui {

// The colours and frame pieces of the rows of framed groups: consecutive
// groups take turns in three colour families (blue, green, amber) by their
// index. Stateless; main thread.
class FileCellDrawObject {
public:
    FileCellDrawObject() = delete;

    static QColor backColor(int groupIndex);
    static QColor selectionColor(int groupIndex);
    static QColor inactiveSelectionColor(int groupIndex);
    static QColor borderColor(int groupIndex);
    static QColor textColor(int groupIndex);

    // The frame piece a row draws, in the row's own coordinates (y down),
    // inset 5 px from its left and right edges; only the rectangle's size counts.
    static QPainterPath borderPath(CellPosition position, const QRectF& rect);
};

}  // namespace tdl::ui
