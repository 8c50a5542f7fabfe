/*
 * Maps a byte count to its band by scanning a table of upper marks in ascending order.
 */
#include "categories/sizes/SizeCategory.h"

#include "categories/sizes/FileSizeManager.h"

#include <array>
#include <utility>

namespace tdl::categories {

namespace {

// (top mark in bytes, band), smallest first.
constexpr std::array<std::pair<std::int64_t, SizeCategory>, 5> kBands{{
    {FileSizeManager::fileSizeMBMultiplier, SizeCategory::lessThan1mb},
    {10 * FileSizeManager::fileSizeMBMultiplier, SizeCategory::from1mbTo10MB},
    {500 * FileSizeManager::fileSizeMBMultiplier, SizeCategory::from10mbTo500MB},
    {FileSizeManager::fileSizeGBMultiplier, SizeCategory::from500mbTo1GB},
    {5 * FileSizeManager::fileSizeGBMultiplier, SizeCategory::from1gbTo5GB},
}};

}  // namespace

SizeCategory categoryForSize(std::int64_t size)
{
    // The first mark above the size wins, so the table must stay sorted. For 10000000 the marks
    // 1000000 and 10000000 both fail and 500000000 matches, giving from10mbTo500MB.
    for (const auto& [topMarkSize, category] : kBands)
        if (topMarkSize > size)
            return category;
    return SizeCategory::over5gb;
}

}  // namespace tdl::categories
