#pragma once

#include "foundation/FileSize.h"

#include <cstdint>

namespace tdl::categories {

// The decimal unit multipliers sizes are shown in: a kilobyte is 1000 bytes.
// The size texts (foundation::FileSize) use the same kilobyte.
class FileSizeManager final {
public:
    static constexpr std::int64_t fileSizeMultiplier = 1000;
    static constexpr std::int64_t fileSizeKBMultiplier = 1000;
    static constexpr std::int64_t fileSizeMBMultiplier = 1000 * fileSizeKBMultiplier;
    static constexpr std::int64_t fileSizeGBMultiplier = 1000 * fileSizeMBMultiplier;

    static_assert(fileSizeKBMultiplier == static_cast<std::int64_t>(foundation::FileSize::kKBMultiplier));
};

}  // namespace tdl::categories
