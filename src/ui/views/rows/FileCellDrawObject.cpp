/*
 * Picks row colours from the group index and builds the outline pieces that, stacked row under
 * row, make one rounded frame around a group. The fill and border colours share one lookup; the
 * text colour has its own, which treats negative indexes differently.
 */
#include "ui/views/rows/FileCellDrawObject.h"

#include "ui/views/colors/Palette.h"

namespace tdl::ui {

namespace {

// Remainders 1 and 2 take the first two columns; 0 and every negative one the last.
QColor byFamily(int groupIndex, const char* one, const char* two, const char* other)
{
    // For example, 4 % 3 is 1 and takes the first colour, while -1 % 3 stays -1 in C++ and falls
    // to the last.
    const int remainder = groupIndex % 3;
    const char* hex = remainder == 1 ? one : remainder == 2 ? two : other;
    return Palette::hex(QString::fromLatin1(hex));
}

}  // namespace

QColor FileCellDrawObject::backColor(int groupIndex)
{
    return byFamily(groupIndex, "f4fdf3", "fffdf0", "f5f9ff");
}

QColor FileCellDrawObject::selectionColor(int groupIndex)
{
    return byFamily(groupIndex, "e0f2de", "fbeed9", "e3edff");
}

QColor FileCellDrawObject::inactiveSelectionColor(int groupIndex)
{
    return byFamily(groupIndex, "e9f7e8", "fdfae9", "eff4fd");
}

QColor FileCellDrawObject::borderColor(int groupIndex)
{
    return byFamily(groupIndex, "bcdaba", "e8d7ba", "c8d5ed");
}

QColor FileCellDrawObject::textColor(int groupIndex)
{
    // Unlike in byFamily, a negative index gets a fourth colour here: -1 leaves remainder -1,
    // which matches none of the three cases.
    const int remainder = groupIndex % 3;
    const char* hex = remainder == 0 ? "5370a5" : remainder == 1 ? "64905b" : remainder == 2 ? "ca8c20" : "525252";
    return Palette::hex(QString::fromLatin1(hex));
}

// The pieces are left open: a stroke draws no line between the two ends, while a fill closes them
// with a straight one. For none the path stays empty.
QPainterPath FileCellDrawObject::borderPath(CellPosition position, const QRectF& rect)
{
    const qreal w = rect.width();
    const qreal h = rect.height();
    QPainterPath path;
    switch (position) {
    case CellPosition::none: break;
    case CellPosition::top:
        // Up the left side, round the two top corners, down the right side.
        path.moveTo(5, h);
        path.lineTo(5, 10);
        // Angles count counter-clockwise from three o'clock, so this corner runs from (5, 10) to
        // (10, 5).
        path.arcTo(QRectF(5, 5, 10, 10), 180, -90);
        path.lineTo(w - 10, 5);
        path.arcTo(QRectF(w - 15, 5, 10, 10), 90, -90);
        path.lineTo(w - 5, h);
        break;
    case CellPosition::middle:
        // The top segment lies just above the row, so only the sides show.
        path.moveTo(5, h + 1);
        path.lineTo(5, -1);
        path.lineTo(w - 5, -1);
        path.lineTo(w - 5, h + 1);
        break;
    case CellPosition::bottom:
        path.moveTo(5, 0);
        path.lineTo(5, h - 6.5);
        // In a 24 px row this corner runs from (5, 17.5) to (10, 22.5).
        path.arcTo(QRectF(5, h - 11.5, 10, 10), 180, 90);
        path.lineTo(w - 10, h - 1.5);
        path.arcTo(QRectF(w - 15, h - 11.5, 10, 10), 270, 90);
        path.lineTo(w - 5, 0);
        break;
    }
    return path;
}

}  // namespace tdl::ui
