/*
 * Checks how byte counts become short decimal texts. Units step by 1000, the long form shows up to
 * two decimals and the short form up to one, and trailing zeros are dropped. Tables drive both
 * forms with the same counts, and further tests pin the parts beneath them: the sign, the unsigned
 * range, the decimal point, the rounding and a comparison for sorting.
 */
#include "foundation/FileSize.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>

using tdl::foundation::FileSize;

namespace {

// One count with the text expected from each form; both tables of signed counts use it.
struct SizeCase {
    std::int64_t bytes;
    const char* longText;
    const char* shortText;
};

}  // namespace

TEST(FileSizeTest, TextsAtUnitBoundaries)
{
    // Decimals shrink as the number grows: 1234567 is 1.234567 MB and gives 1.23 and 1.2, while
    // 12345678 is 12.345678 MB and gives 12.3 and 12. KB shows none, so 1499 is 1 KB.
    const SizeCase cases[] = {
        {0, "0 B", "0 B"},
        {1, "1 B", "1 B"},
        {999, "999 B", "999 B"},
        {1000, "1 KB", "1 KB"},
        {1499, "1 KB", "1 KB"},
        {1500, "2 KB", "2 KB"},  // 1.5 rounds to the even 2
        {2500, "2 KB", "2 KB"},  // half to even
        {3500, "4 KB", "4 KB"},
        {999000, "999 KB", "999 KB"},
        {999499, "999 KB", "999 KB"},
        {999999, "1000 KB", "1000 KB"},  // the unit is chosen before rounding
        {1000000, "1 MB", "1 MB"},
        {1005000, "1 MB", "1 MB"},     // 1.005: tie on its written digits, 0 is even
        {1015000, "1.02 MB", "1 MB"},  // 1.015: tie, 1 is odd, so up (binary 1.01499... would give 1.01)
        {1234567, "1.23 MB", "1.2 MB"},
        {1500000, "1.5 MB", "1.5 MB"},
        {9999999, "10 MB", "10 MB"},  // below 10 units, rounds up to 10
        {10000000, "10 MB", "10 MB"},
        {12345678, "12.3 MB", "12 MB"},
        {999999999, "1000 MB", "1000 MB"},
        {1000000000, "1 GB", "1 GB"},
        {5000000000, "5 GB", "5 GB"},
        {1000000000000, "1 TB", "1 TB"},
        {1000000000000000, "1 PB", "1 PB"},
        {999000000000000000, "999 PB", "999 PB"},
        {1000000000000000000, "1", "1"},  // 10^18 and more: no unit suffix
        {std::numeric_limits<std::int64_t>::max(), "9.22", "9.2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileSize::convertToStringFromFileSize(c.bytes), c.longText) << c.bytes;
        EXPECT_EQ(FileSize::convertToShortStringFromFileSize(c.bytes), c.shortText) << c.bytes;
    }
}

TEST(FileSizeTest, NegativeCountsKeepTheirSign)
{
    // The lowest count has no positive counterpart in 64 signed bits, so its size, 2^63, has to be
    // taken without negating the signed value.
    const SizeCase cases[] = {
        {-1, "-1 B", "-1 B"},
        {-999, "-999 B", "-999 B"},
        {-1000, "-1 KB", "-1 KB"},
        {-1500000, "-1.5 MB", "-1.5 MB"},
        {-1234567, "-1.23 MB", "-1.2 MB"},
        {std::numeric_limits<std::int64_t>::min(), "-9.22", "-9.2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileSize::convertToStringFromFileSize(c.bytes), c.longText) << c.bytes;
        EXPECT_EQ(FileSize::convertToShortStringFromFileSize(c.bytes), c.shortText) << c.bytes;
    }
}

TEST(FileSizeTest, LargestUnsignedCountHasNoSuffix)
{
    // The count is 18446744073709551615, or 18.4 times 10^18. The flag drops the one decimal.
    EXPECT_EQ(FileSize::formatMemoryStringDot1(std::numeric_limits<std::uint64_t>::max(), false), "18.4");
    EXPECT_EQ(FileSize::formatMemoryStringDot1(std::numeric_limits<std::uint64_t>::max(), true), "18");
}

TEST(FileSizeTest, PointWhateverTheLocale)
{
    // A C library locale with a decimal comma must not leak into the text.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // A later setlocale call may overwrite the returned text, so it is copied before the switch.
    const std::string saved = previous ? previous : "C";
    const bool switched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    EXPECT_EQ(FileSize::convertToStringFromFileSize(1234567), "1.23 MB");
    // Restored before the skip below can leave the test, since the locale belongs to the whole
    // process.
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (!switched)
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
}

TEST(FileSizeTest, DecimalTextRoundsHalfToEvenOnWrittenDigits)
{
    // A tie goes to the even last digit: 0.125 gives 0.12, but 0.135 gives 0.14. 9.995 rounds up
    // to 10.00 and then loses its zeros.
    struct Case {
        double value;
        int digits;
        const char* text;
    } const cases[] = {
        {0.5, 0, "0"},      {1.5, 0, "2"},    {2.5, 0, "2"},       {0.125, 2, "0.12"},
        {0.135, 2, "0.14"}, {9.995, 2, "10"}, {9.9951, 2, "10"},   {1.10, 2, "1.1"},
        {7.0, 2, "7"},      {0.0, 1, "0"},    {999.96, 1, "1000"}, {123.456, 5, "123.456"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileSize::decimalText(c.value, c.digits), c.text) << c.value << " to " << c.digits;
}

TEST(FileSizeTest, TheDescendingComparisonPutsTheLargerFirst)
{
    using tdl::foundation::compareInt64Descending;
    // -1 means that the first argument sorts first. Being static assertions, these fail the build
    // and not the run.
    static_assert(compareInt64Descending(5, 3) == -1);
    static_assert(compareInt64Descending(3, 5) == 1);
    static_assert(compareInt64Descending(4, 4) == 0);
    // No subtraction inside: the extremes do not overflow.
    static_assert(compareInt64Descending(INT64_MAX, INT64_MIN) == -1);
    static_assert(compareInt64Descending(INT64_MIN, INT64_MAX) == 1);
}
