#pragma once

#include "foundation/WeakObjects.h"
#include "ui/views/lists/AtomPresenter.h"

#include <functional>

namespace tdl::ui {

// Who carries out the chosen group's requests (the grouped page's file pane):
// each request comes with the completion to run, on the main thread, once the
// request has been carried out (also when it changed nothing), so the panel
// refreshes its buttons.
class GroupSelectionActionsPresenterListener {
public:
    using Completion = std::function<void()>;

    virtual ~GroupSelectionActionsPresenterListener() = default;
    virtual void deselectAllInGroup(Completion completion) = 0;
    virtual void autoSelectInGroup(Completion completion) = 0;
    virtual void selectAllInGroup(Completion completion) = 0;
};

// The panel of the chosen group's Auto Select (or Select All) and Deselect
// buttons, above a grouped page's file list. Its owner sets the three
// permissions whenever the shown group or its selection changes (each write
// refreshes the buttons, also an unchanged value); all start false. A press
// goes to every listener, in order; with no listener nothing happens and the
// clicked button stays disabled until the next permission write. Main thread.
class GroupSelectionActionsPresenter : public AtomPresenter {
public:
    virtual bool canPerformDeselectAction() const = 0;
    virtual void setCanPerformDeselectAction(bool value) = 0;
    virtual bool canPerformAutoSelectAction() const = 0;
    virtual void setCanPerformAutoSelectAction(bool value) = 0;
    virtual bool canPerformSelectAllAction() const = 0;
    virtual void setCanPerformSelectAllAction(bool value) = 0;
    virtual foundation::WeakObjects<GroupSelectionActionsPresenterListener>& listeners() = 0;
};

}  // namespace tdl::ui
