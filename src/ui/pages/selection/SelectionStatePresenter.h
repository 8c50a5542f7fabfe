#pragma once

#include "model/app/DisplayElement.h"
#include "model/selection/SelectionBagInfo.h"
#include "ui/pages/selection/FullRemoveActionListener.h"
#include "ui/pages/selection/RemoveListGenerator.h"
#include "ui/views/lists/AtomPresenter.h"

#include <memory>

namespace tdl::ui {

class PageModelGateway;

// The bar at the foot of a category page: the selected size and count on the
// left, Next on the right. Next asks the page for its remove list and opens
// the remove sheet over the main window. Main thread.
class SelectionStatePresenter : public AtomPresenter {
public:
    // The model is held weakly.
    virtual void configure(const std::shared_ptr<PageModelGateway>& model, model::DisplayElement element) = 0;
    // The page's selection summary (held, and listened to) and the page
    // itself as the maker of its remove list (held weakly). Either may be null.
    virtual void setSelectionState(std::shared_ptr<model::SelectionBagInfo> info,
                                   std::weak_ptr<RemoveListGenerator> generator) = 0;
    // Told when a removal took every file of the category. Held weakly: the
    // coordinator owns the pages, so a strong hold would keep both alive.
    virtual std::shared_ptr<FullRemoveActionListener> removeActionsListener() const = 0;
    virtual void setRemoveActionsListener(std::weak_ptr<FullRemoveActionListener> listener) = 0;
};

}  // namespace tdl::ui
