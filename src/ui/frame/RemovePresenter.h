#pragma once

#include "displaylists/removal/RemoveViewRepresentation.h"
#include "foundation/WeakObjects.h"
#include "removal/list/RemoveListView.h"
#include "ui/frame/SheetPresenter.h"

#include <functional>
#include <memory>

namespace tdl::ui {

// Told by the remove sheet when the user picks another view mode; the
// listener (the selection-state bar) asks its page for the list rebuilt in
// that mode and hands it to `completion` on the main thread. Main thread.
class RemovePresenterListener {
public:
    virtual ~RemovePresenterListener() = default;
    virtual void removeListViewModeChanged(
        removal::RemoveListView viewMode,
        std::function<void(std::shared_ptr<displaylists::RemoveViewRepresentation>)> completion) = 0;
};

// The remove sheet: reviews a remove list, runs it, shows the results.
class RemovePresenter : public SheetPresenter {
public:
    virtual void setRemoveList(std::shared_ptr<displaylists::RemoveViewRepresentation> list) = 0;
    virtual foundation::WeakObjects<RemovePresenterListener>& listeners() = 0;
};

}  // namespace tdl::ui
