#pragma once

#include "ui/frame/CategoryMainContentPresenter.h"
#include "ui/frame/MainMenuActionsSupport.h"

#include <functional>

namespace tdl::ui {

// A category page that loads its list when the coordinator configures it and
// answers, once, on the main queue, whether the category has anything to show.
class ConfigurableByWorkflowPresenter : public CategoryMainContentPresenter, public MainMenuActionsSupport {
public:
    virtual void configure(std::function<void(bool hasContent)> completion) = 0;
};

}  // namespace tdl::ui
