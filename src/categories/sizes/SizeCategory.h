#pragma once

// The six size bands the file lists are sectioned by. Each band ends just
// below its top mark: a size equal to a mark belongs to the next band.
//
//     categoryForSize(999999)  == SizeCategory::lessThan1mb
//     categoryForSize(1000000) == SizeCategory::from1mbTo10MB

#include <cstdint>

namespace tdl::categories {

enum class SizeCategory : int {
    lessThan1mb = 0,
    from1mbTo10MB = 1,
    from10mbTo500MB = 2,
    from500mbTo1GB = 3,
    from1gbTo5GB = 4,
    over5gb = 5,
};

// Bytes; 0 and negative sizes are lessThan1mb.
SizeCategory categoryForSize(std::int64_t size);

}  // namespace tdl::categories
