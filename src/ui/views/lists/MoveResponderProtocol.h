#pragma once

#include "ui/views/lists/ResponderAction.h"

namespace tdl::ui {

class AtomPresenter;

// Moves the keyboard focus between the panes of a page. Main thread.
class MoveResponderProtocol {
public:
    virtual ~MoveResponderProtocol() = default;
    virtual void moveResponder(ResponderAction action, AtomPresenter& from) = 0;
};

}  // namespace tdl::ui
