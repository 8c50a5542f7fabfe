#pragma once

#include "foundation/WeakObjects.h"
#include "model/app/DisplayElement.h"
#include "model/app/SelectionFilterOption.h"
#include "ui/views/lists/AtomPresenter.h"

#include <memory>

namespace tdl::ui {

class PageModelGateway;
class SortOptionPresenter;

// Told by a page's sort-and-filter pane what its filter is now. Main thread.
class SortOptionPresenterListener {
public:
    virtual ~SortOptionPresenterListener() = default;
    // After every read of the filter from the model (also when it did not
    // change) and after every choice of the user that changed it.
    virtual void selectionOptionDidChange(SortOptionPresenter& presenter, model::SelectionFilterOption option) = 0;
};

// The sort-and-filter pane of a category page: a button titled by the
// category's sort order (and "Show Selected" while only selected files are
// shown) that pops up the seven sort orders and the two filters. It reads
// both from the model and writes the user's choice back. Main thread.
class SortOptionPresenter : public AtomPresenter {
public:
    // Stores both and reads the sort order and the filter of the category.
    // Nothing is sent before this call.
    virtual void configure(std::shared_ptr<PageModelGateway> model, model::DisplayElement element) = 0;
    // The page adds itself here; members are held weakly.
    virtual foundation::WeakObjects<SortOptionPresenterListener>& listeners() = 0;
    // Re-reads the category's filter from the model and tells every listener,
    // changed or not. Does nothing before configure.
    virtual void updateSelectionOption() = 0;
};

}  // namespace tdl::ui
