/*
 * Checks the size bands on both sides of each edge, in decimal units: 999999 bytes still belong to
 * the lowest band and 1000000 start the next.
 */
#include "categories/sizes/SizeCategory.h"

#include "categories/sizes/FileSizeManager.h"

#include <gtest/gtest.h>

#include <limits>

namespace tdl::categories {
namespace {

TEST(SizeCategoryTest, EachBandEndsJustBelowItsTopMark)
{
    // Negative sizes, down to the smallest 64-bit value, must land in the lowest band, and the
    // largest value in the open one at the top.
    const struct {
        std::int64_t size;
        SizeCategory band;
    } cases[] = {
        {std::numeric_limits<std::int64_t>::min(), SizeCategory::lessThan1mb},
        {-1, SizeCategory::lessThan1mb},
        {0, SizeCategory::lessThan1mb},
        {999999, SizeCategory::lessThan1mb},
        {1000000, SizeCategory::from1mbTo10MB},
        {9999999, SizeCategory::from1mbTo10MB},
        {10000000, SizeCategory::from10mbTo500MB},
        {499999999, SizeCategory::from10mbTo500MB},
        {500000000, SizeCategory::from500mbTo1GB},
        {999999999, SizeCategory::from500mbTo1GB},
        {1000000000, SizeCategory::from1gbTo5GB},
        {4999999999, SizeCategory::from1gbTo5GB},
        {5000000000, SizeCategory::over5gb},
        {std::numeric_limits<std::int64_t>::max(), SizeCategory::over5gb},
    };
    for (const auto& c : cases)
        EXPECT_EQ(categoryForSize(c.size), c.band) << c.size;
    // The multiplier has to agree with the bands: the same number is the first size of
    // from1gbTo5GB.
    EXPECT_EQ(FileSizeManager::fileSizeGBMultiplier, 1000000000);
}

}  // namespace
}  // namespace tdl::categories
