/*
 * Draws table row views into an off-screen image and compares single pixels with expected colours,
 * which pins down the selection fill, the separator line and the look of grouped and section rows.
 * A test sets up a row, passes it through drawn() with the selected and emphasized flags, and
 * reads pixels from the returned image. The same row object is drawn several times, while each
 * draw starts on a fresh image, so what carries over between checks is the state of the row alone.
 */
#include "ui/views/rows/FileListDisplayItemRowView.h"

#include "ui/views/colors/Palette.h"
#include "ui/views/rows/DuplicatesSectionRowView.h"
#include "ui/views/rows/FileCellDrawObject.h"
#include "ui/views/rows/FileListSectionItemRowView.h"
#include "ui/views/rows/FileListWithGroupsDisplayItemRowView.h"

#include "ui/support/UiTestApplication.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace tdl::ui;

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 40;

// The image starts out white, so a pixel the row leaves untouched reads as white. The checks
// against Qt::white rely on this to mean that nothing was drawn there.
QImage drawn(TableRowView& row, bool selected, bool emphasized)
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    row.draw(painter, QRectF(0, 0, kWidth, kHeight), selected, emphasized);
    return image;
}

QColor hex(const char* text)
{
    return Palette::hex(QString::fromLatin1(text));
}

}  // namespace

TEST(FileListDisplayItemRowViewTest, SelectionAndSeparatorOfAFileRow)
{
    tdl::uitest::application();
    FileListDisplayItemRowView row;
    QImage image = drawn(row, false, false);
    // The line is one pixel thick: with a height of 40, y 39 has the separator colour and y 38 is
    // still background.
    EXPECT_EQ(image.pixelColor(100, kHeight - 1), hex("eaebf1"));
    EXPECT_EQ(image.pixelColor(100, kHeight - 2), QColor(Qt::white));
    // The emphasized flag picks between two selection fills, the second one paler. The probe at y
    // 10 lies well above the separator, so the two cannot be confused.
    EXPECT_EQ(drawn(row, true, true).pixelColor(100, 10), hex("e3edff"));
    EXPECT_EQ(drawn(row, true, false).pixelColor(100, 10), hex("eff4fd"));
    row.setDrawSeparator(false);
    EXPECT_EQ(drawn(row, false, false).pixelColor(100, kHeight - 1), QColor(Qt::white));
}

TEST(FileListDisplayItemRowViewTest, FramedRowsOfAGroup)
{
    tdl::uitest::application();
    FileListWithGroupsDisplayItemRowView row;
    struct Case {
        CellPosition position;
        bool separatorAtX3;  // before the frame's inset
        bool separatorAtX100;
    };
    // Top and middle rows have a line that begins somewhere right of x 3, while a bottom row shows
    // none at either probe.
    for (const Case c : {Case{CellPosition::top, false, true}, Case{CellPosition::middle, false, true},
                         Case{CellPosition::bottom, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.position));
        row.configure(1, c.position);
        const QImage image = drawn(row, false, false);
        // Comparing the result of the comparison with a bool lets one line check both that a
        // separator is there and that it is missing.
        EXPECT_EQ(image.pixelColor(3, kHeight - 1) == hex("eaebf1"), c.separatorAtX3);
        EXPECT_EQ(image.pixelColor(100, kHeight - 1) == hex("eaebf1"), c.separatorAtX100);
        EXPECT_EQ(image.pixelColor(100, 15), FileCellDrawObject::backColor(1));
    }
    row.configure(1, CellPosition::middle);
    EXPECT_EQ(drawn(row, true, true).pixelColor(100, 15), FileCellDrawObject::selectionColor(1));
    EXPECT_EQ(drawn(row, true, false).pixelColor(100, 15), FileCellDrawObject::inactiveSelectionColor(1));
    // Outside any group the row is plain: full-width line, no fill.
    row.resetPosition();
    // The row was framed just before, so this also shows that resetPosition() drops the inset and
    // the fill: x 0 now has the line, where framed rows had none even at x 3.
    const QImage plain = drawn(row, false, false);
    EXPECT_EQ(plain.pixelColor(0, kHeight - 1), hex("eaebf1"));
    EXPECT_EQ(plain.pixelColor(100, 15), QColor(Qt::white));
}

TEST(FileListDisplayItemRowViewTest, SectionRowsNeverShowASelection)
{
    tdl::uitest::application();
    FileListSectionItemRowView section;
    // Both flags are set, yet the section's own background is expected and not the e3edff of a
    // selected file row.
    EXPECT_EQ(drawn(section, true, true).pixelColor(100, 10), hex("f9fafc"));
    EXPECT_NE(drawn(section, false, false).pixelColor(100, kHeight - 1), hex("eaebf1"));
    section.setCustomSeparatorColor(hex("eaebf1"));
    EXPECT_EQ(drawn(section, false, false).pixelColor(100, kHeight - 1), hex("eaebf1"));
    DuplicatesSectionRowView groupSection;
    EXPECT_EQ(drawn(groupSection, true, true).pixelColor(100, 10), hex("f9fafc"));
}
