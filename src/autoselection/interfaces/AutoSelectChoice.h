#pragma once

#include <cstdint>

namespace tdl::autoselection {

// What the always-select and never-select folders say about a path.
enum class AutoSelectChoice : std::int32_t {
    noPreference = 0,
    alwaysSelect = 1,
    neverSelect = 2,
};

}  // namespace tdl::autoselection
