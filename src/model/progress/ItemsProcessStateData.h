#pragma once

#include "model/progress/ProgressDescriptor.h"

#include <cstdint>
#include <string>

namespace tdl::model {

// Processed and total item counts of a counted step; also its detail line
// "Processed <processed> out of <total>" (written as given, not clamped).
struct ItemsProcessStateData final : ProgressDescriptor {
    ItemsProcessStateData(std::int64_t processedCountValue, std::int64_t totalCountValue)
        : processedCount(processedCountValue), totalCount(totalCountValue)
    {}

    std::int64_t processedCount = 0;
    std::int64_t totalCount = 0;

    std::string progressDescription() const override
    {
        return "Processed " + std::to_string(processedCount) + " out of " + std::to_string(totalCount);
    }

    friend bool operator==(const ItemsProcessStateData& a, const ItemsProcessStateData& b)
    {
        return a.processedCount == b.processedCount && a.totalCount == b.totalCount;
    }
};

}  // namespace tdl::model
