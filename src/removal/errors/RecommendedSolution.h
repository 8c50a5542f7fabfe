#pragma once

#include <cstdint>

namespace tdl::removal {

// A closing question offering another way.
enum class RecommendedSolution : std::uint8_t {
    permanent = 0,
    grantAccess = 1,
};

}  // namespace tdl::removal
