#pragma once

#include <cstdint>

namespace tdl::model {

// Process-wide size limits, in bytes.

// The duplicate search without a threshold: every file is compared.
inline constexpr std::int64_t minDuplicateSizeNoLimit = 0;
// The default threshold of the duplicate search: smaller files are not compared.
inline constexpr std::int64_t minDuplicateSizeDefault = 34816;
// The biggest-files category passes over files whose logical size is less.
inline constexpr std::int64_t minBiggestFileSize = 10240;

}  // namespace tdl::model
