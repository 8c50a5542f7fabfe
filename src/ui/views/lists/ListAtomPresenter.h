#pragma once

#include "ui/views/lists/AtomPresenter.h"

namespace tdl::ui {

// A presenter of a list pane that can take the keyboard focus.
class ListAtomPresenter : public AtomPresenter {
public:
    virtual void takeFocus() = 0;
};

}  // namespace tdl::ui
