/*
 * Checks how the label divides a value, either a byte size or a file count, into a number field
 * and a unit field. The tests set values through the presenter and read the result back from the
 * fields of its view controller. One presenter serves a whole table of cases, so a new value must
 * replace both texts of the previous one.
 */
#include "ui/frame/FilesSizePresenterImpl.h"

#include "ui/support/UiTestApplication.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using namespace tdl;
using ui::FilesSizePresenterImpl;
using ui::FilesSizeViewController;

TEST(FilesSizeLabel, SizesSplitIntoNumberAndUnit)
{
    uitest::application();
    struct Case {
        std::int64_t bytes;
        const char* number;
        const char* unit;
    };
    // Units step by 1000, not 1024, and these cases keep at most three significant digits:
    // 1'234'567 / 1'000'000 = 1.234567 shows as 1.23, and 12'345'678 as 12.3. Trailing zeros are
    // dropped, and a negative size keeps its sign.
    const Case cases[] = {
        {0, "0", "B"},
        {1, "1", "B"},
        {999, "999", "B"},
        {1000, "1", "KB"},
        {1'234'567, "1.23", "MB"},
        {12'345'678, "12.3", "MB"},
        {5'000'000'000, "5", "GB"},
        {-1'500'000, "-1.5", "MB"},
    };
    FilesSizePresenterImpl label;
    for (const Case& c : cases) {
        label.setSize(c.bytes);
        EXPECT_EQ(label.viewController().sizeField().text(), QString::fromUtf8(c.number)) << c.bytes;
        EXPECT_EQ(label.viewController().sizeMetricField().text(), QString::fromUtf8(c.unit)) << c.bytes;
    }
    // A text that does not split in two (no unit) goes whole into the number.
    label.setSize(std::numeric_limits<std::int64_t>::max());
    EXPECT_FALSE(label.viewController().sizeField().text().isEmpty());
    EXPECT_FALSE(label.viewController().sizeField().text().contains(QLatin1Char(' ')));
    // The last table case left MB here, so an empty text also shows that the old unit was cleared.
    EXPECT_EQ(label.viewController().sizeMetricField().text(), QString());
}

TEST(FilesSizeLabel, CountsSayFileOnlyForOne)
{
    uitest::application();
    struct Case {
        std::size_t count;
        const char* number;
        const char* unit;
    };
    // Counts are neither scaled nor grouped by thousands, and zero takes the plural.
    const Case cases[] = {
        {0, "0", "Files"},
        {1, "1", "File"},
        {2, "2", "Files"},
        {1'234'567, "1234567", "Files"},
    };
    FilesSizePresenterImpl label;
    for (const Case& c : cases) {
        label.setCount(c.count);
        EXPECT_EQ(label.viewController().sizeField().text(), QString::fromUtf8(c.number)) << c.count;
        EXPECT_EQ(label.viewController().sizeMetricField().text(), QString::fromUtf8(c.unit)) << c.count;
    }
}

TEST(FilesSizeLabel, TheStateWordAndTheColoursAreIndependentOfTheValue)
{
    uitest::application();
    FilesSizePresenterImpl label;
    auto& vc = label.viewController();
    label.setFileState(QStringLiteral("Selected"));
    label.setSize(2000);
    EXPECT_EQ(vc.stateField().text(), QStringLiteral("Selected"));
    EXPECT_EQ(vc.sizeField().text(), QStringLiteral("2"));
    // Only the state word changes here; 2000 bytes must still read 2 and KB afterwards.
    label.setFileState(QStringLiteral("Removed"));
    EXPECT_EQ(label.fileState(), QStringLiteral("Removed"));
    EXPECT_EQ(vc.sizeField().text(), QStringLiteral("2"));
    EXPECT_EQ(vc.sizeMetricField().text(), QStringLiteral("KB"));

    const QColor grey(0x5b, 0x5a, 0x5b);
    const QColor red(0xc4, 0x4c, 0x56);
    const QColor blue(0x01, 0x46, 0x5b);
    label.setColor(grey);
    // Set after the general colour, this one reaches the number alone.
    label.setValueColor(red);
    EXPECT_EQ(FilesSizeViewController::textColor(vc.sizeField()), red);
    EXPECT_EQ(FilesSizeViewController::textColor(vc.sizeMetricField()), grey);
    EXPECT_EQ(FilesSizeViewController::textColor(vc.stateField()), grey);
    // The units colour covers the state word as well as the unit, while the number keeps its red.
    label.setUnitsColor(blue);
    EXPECT_EQ(FilesSizeViewController::textColor(vc.sizeField()), red);
    EXPECT_EQ(FilesSizeViewController::textColor(vc.sizeMetricField()), blue);
    EXPECT_EQ(FilesSizeViewController::textColor(vc.stateField()), blue);
    // A state word that looks like markup shows as it is.
    EXPECT_EQ(vc.stateField().textFormat(), Qt::PlainText);
}
