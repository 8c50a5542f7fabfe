#pragma once

#include "ui/frame/AtomPresenterContainerImpl.h"
#include "ui/views/lists/AtomPresenter.h"
#include "ui/views/split/SplitViewConfigurator.h"
#include "ui/views/split/SplitViewPreferences.h"

namespace tdl::ui {

// Two panes side by side or one above the other, with a size rule per pane
// and an optionally stored divider position. Main thread.
class TwoComponentsSplitViewPresenter : public AtomPresenter {
public:
    // The left or top pane.
    virtual AtomPresenterContainerImpl& firstContainer() = 0;
    // The right or bottom pane.
    virtual AtomPresenterContainerImpl& secondContainer() = 0;
    virtual void configure(const SplitViewConfigurator& configurator) = 0;
    // `none` leaves the divider where the configuration put it.
    virtual void applyPreferences(SplitViewPreferences preferences) = 0;
};

}  // namespace tdl::ui
