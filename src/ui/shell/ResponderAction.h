#pragma once

namespace tdl::ui {

// How a pane passes the keyboard focus on: Tab and Right arrow go to the next
// pane, Left arrow to the previous one, Space to the next one with its preview.
enum class ResponderAction {
    moveToNextPresenter,
    moveToPrevPresenter,
    moveToNextAndShowPreview
};

}  // namespace tdl::ui
