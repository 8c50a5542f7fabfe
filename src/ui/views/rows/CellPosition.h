#pragma once

#include <cstdint>

namespace tdl::ui {

// The place of a row inside a group drawn with a frame.
enum class CellPosition : std::uint8_t {
    none = 0,
    top = 1,
    middle = 2,
    bottom = 3,
};

}  // namespace tdl::ui
