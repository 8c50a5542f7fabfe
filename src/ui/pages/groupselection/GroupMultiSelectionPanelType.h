#pragma once

namespace tdl::ui {

// What the apply button of a group's selection panel does: auto-select the
// group's files by the rules (duplicate files) or select every one of them
// (same-name files, photo series).
enum class GroupMultiSelectionPanelType : int {
    autoselect = 0,
    selectAll = 1,
};

}  // namespace tdl::ui
