/*
 * Pins down the colours and frame outlines used to draw groups of file rows. Colours come from an
 * index that rotates through families, with a separate outcome for some negative indexes. Frame
 * outlines depend on the row's position in its group: pieces of consecutive rows join into one
 * frame, so the top and bottom pieces are open towards the middle. No application object is
 * needed, since only colours and paths are computed.
 */
#include "ui/views/rows/FileCellDrawObject.h"
#include "ui/views/colors/Palette.h"

#include <gtest/gtest.h>

using tdl::ui::CellPosition;
using tdl::ui::FileCellDrawObject;

TEST(FileCellDrawObjectTest, ColourFamiliesRotateAndNegativeIndexesTakeTheLast)
{
    struct Case {
        int index;
        const char* back;
        const char* border;
        const char* text;
    };
    // Three families repeat, so 3 looks like 0 and 4 like 1. In C++ the remainder keeps the sign:
    // -3 % 3 is 0 and gets the first family, while -1 and -5 leave -1 and -2 and get the grey text
    // #525252.
    const Case cases[] = {
        {0, "#f5f9ff", "#c8d5ed", "#5370a5"},  {1, "#f4fdf3", "#bcdaba", "#64905b"},
        {2, "#fffdf0", "#e8d7ba", "#ca8c20"},  {3, "#f5f9ff", "#c8d5ed", "#5370a5"},
        {4, "#f4fdf3", "#bcdaba", "#64905b"},  {-1, "#f5f9ff", "#c8d5ed", "#525252"},
        {-5, "#f5f9ff", "#c8d5ed", "#525252"}, {-3, "#f5f9ff", "#c8d5ed", "#5370a5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(FileCellDrawObject::backColor(c.index).name(), QString::fromLatin1(c.back));
        EXPECT_EQ(FileCellDrawObject::borderColor(c.index).name(), QString::fromLatin1(c.border));
        EXPECT_EQ(FileCellDrawObject::textColor(c.index).name(), QString::fromLatin1(c.text));
    }
    EXPECT_EQ(FileCellDrawObject::selectionColor(2).name(), QStringLiteral("#fbeed9"));
    EXPECT_EQ(FileCellDrawObject::inactiveSelectionColor(1).name(), QStringLiteral("#e9f7e8"));
    EXPECT_EQ(FileCellDrawObject::selectionColor(0), tdl::ui::Palette::activeSelectionColor());
}

TEST(FileCellDrawObjectTest, BorderPathsPerRowPosition)
{
    // The offset 30, 40 must not show up in the results below, which are relative to the row's own
    // corner.
    const QRectF row(30, 40, 200, 24);  // only the size counts
    EXPECT_TRUE(FileCellDrawObject::borderPath(CellPosition::none, row).isEmpty());

    const QPainterPath middle = FileCellDrawObject::borderPath(CellPosition::middle, row);
    ASSERT_EQ(middle.elementCount(), 4);
    // The sides sit 5 px in from the edges, at 5 and 200 - 5 = 195. They run from -1 to 25, one
    // pixel past a 24 px row at both ends, so they overlap the neighbouring pieces.
    EXPECT_EQ(QPointF(middle.elementAt(0)), QPointF(5, 25));
    EXPECT_EQ(QPointF(middle.elementAt(1)), QPointF(5, -1));
    EXPECT_EQ(QPointF(middle.elementAt(3)), QPointF(195, 25));

    const QPainterPath top = FileCellDrawObject::borderPath(CellPosition::top, row);
    // The path starts and ends on the row's lower edge, leaving the frame open towards the row
    // below.
    EXPECT_EQ(QPointF(top.elementAt(0)), QPointF(5, 24));
    EXPECT_EQ(top.currentPosition(), QPointF(195, 24));
    // The frame's top edge runs 5 px below the row's top, between rounded corners.
    EXPECT_NEAR(top.boundingRect().top(), 5, 1e-9);
    EXPECT_TRUE(top.contains(QPointF(100, 6)) || top.intersects(QRectF(99, 4.5, 2, 1)));

    const QPainterPath bottom = FileCellDrawObject::borderPath(CellPosition::bottom, row);
    EXPECT_EQ(QPointF(bottom.elementAt(0)), QPointF(5, 0));
    EXPECT_EQ(bottom.currentPosition(), QPointF(195, 0));
    // The bottom piece starts at the row's upper edge and closes 1.5 px above the lower one: 24 -
    // 1.5 = 22.5.
    EXPECT_NEAR(bottom.boundingRect().bottom(), 22.5, 1e-9);
    EXPECT_NEAR(bottom.boundingRect().left(), 5, 1e-9);
    EXPECT_NEAR(bottom.boundingRect().right(), 195, 1e-9);
}
