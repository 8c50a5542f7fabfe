/*
 * Asks for confirmation before ticking a whole category, and does nothing without a gateway or a
 * category.
 */
#include "ui/pages/selection/SelecAllUtilities.h"

#include "ui/pages/PageModelGateway.h"
#include "ui/pages/selection/SelectAllAwarenessAlertManager.h"

namespace tdl::ui {

void SelecAllUtilities::selectAll(std::shared_ptr<PageModelGateway> model, std::optional<model::DisplayElement> element,
                                  platform::AlertPresenter& alerts, platform::WindowRef window)
{
    if (!model || !element)
        return;
    // The callback holds the gateway by shared pointer and the category by value, so both remain
    // valid while the question is open. A refusal leaves the selection unchanged.
    SelectAllAwarenessAlertManager::showForCategory(alerts, window, *element,
                                                    [model, element = *element](bool confirmed) {
                                                        if (confirmed)
                                                            model->selectAll(element);
                                                    });
}

}  // namespace tdl::ui
