#pragma once

#include "ui/views/lists/MoveResponderProtocol.h"

namespace tdl::ui {

// The owner of a list pane: focus moves, and the selection's changes.
class DisplayListPresenterListener : public MoveResponderProtocol {
public:
    virtual void listSelectionDidChange() = 0;
};

}  // namespace tdl::ui
