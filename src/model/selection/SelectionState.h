#pragma once

namespace tdl::model {

// The three-valued selection state of a group row.
enum class SelectionState : int {
    selected = 0,
    deselected = 1,
    mixed = 2,
};

}  // namespace tdl::model
