#pragma once

#include "ui/pages/selection/FullRemoveActionListener.h"
#include "ui/views/lists/MoveResponderProtocol.h"

#include <memory>

namespace tdl::ui {

class PagePresenterFactory;
class PageModelGateway;

// What the page table hands every category page it makes: the maker of its
// panes, the model, and the coordinator's two ears (held weakly).
struct CategoryPageEnvironment {
    std::shared_ptr<PagePresenterFactory> factory;
    std::shared_ptr<PageModelGateway> model;
    // Focus moves that leave the page.
    std::weak_ptr<MoveResponderProtocol> delegate;
    // The news that a removal took every item of the category.
    std::weak_ptr<FullRemoveActionListener> removeActionsListener;
};

}  // namespace tdl::ui
