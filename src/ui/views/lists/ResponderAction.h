#pragma once

#include <cstdint>

namespace tdl::ui {

// What a list asks its page when the keyboard leaves it.
enum class ResponderAction : std::uint8_t {
    moveToNextPresenter = 0,
    moveToPrevPresenter = 1,
    moveToNextAndShowPreview = 2,
};

}  // namespace tdl::ui
