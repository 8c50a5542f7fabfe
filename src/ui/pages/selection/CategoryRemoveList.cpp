#include "ui/pages/selection/CategoryRemoveList.h"

#include "ui/pages/PageModelGateway.h"

namespace tdl::ui {

void CategoryRemoveList::generate(const std::weak_ptr<PageModelGateway>& model,
                                  std::optional<model::DisplayElement> element, foundation::Executor& mainQueue,
                                  RemoveListGenerator::Completion completion)
{
    auto gateway = model.lock();
    // The bar waits for this answer before Next works again: never leave it
    // without one, even with no model or category.
    if (!gateway || !element)
        mainQueue.async([completion = std::move(completion)] { completion(nullptr); });
    else
        gateway->getRemoveList(*element, std::move(completion));
}

void CategoryRemoveList::update(const std::weak_ptr<PageModelGateway>& model,
                                std::optional<model::DisplayElement> element, removal::RemoveListView viewMode,
                                foundation::Executor& mainQueue, RemoveListGenerator::Completion completion)
{
    auto gateway = model.lock();
    if (!gateway || !element)
        mainQueue.async([completion = std::move(completion)] { completion(nullptr); });
    else
        gateway->updateRemoveList(*element, viewMode, std::move(completion));
}

}  // namespace tdl::ui
