#pragma once

#include "foundation/Executor.h"
#include "model/app/DisplayElement.h"
#include "removal/list/RemoveListView.h"
#include "ui/pages/selection/RemoveListGenerator.h"

#include <memory>
#include <optional>

namespace tdl::ui {

class PageModelGateway;

// A page's answers to its selection-state bar: the category's remove list
// through the gateway. The completion always runs, on the main queue, with
// none when the page has no model or category; it is bound to no receiver,
// so it reaches the bar even after the page has gone. Main thread.
class CategoryRemoveList {
public:
    CategoryRemoveList() = delete;

    static void generate(const std::weak_ptr<PageModelGateway>& model, std::optional<model::DisplayElement> element,
                         foundation::Executor& mainQueue, RemoveListGenerator::Completion completion);
    static void update(const std::weak_ptr<PageModelGateway>& model, std::optional<model::DisplayElement> element,
                       removal::RemoveListView viewMode, foundation::Executor& mainQueue,
                       RemoveListGenerator::Completion completion);
};

}  // namespace tdl::ui
