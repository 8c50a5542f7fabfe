/*
 * Puts the category's warning between a select-all command and the model: the model hears of the
 * category only if the callback given to showForCategory gets true.
 */
#include "ui/pages/selection/SelectAllCommand.h"

#include "ui/pages/PageModelGateway.h"
#include "ui/pages/selection/SelectAllAwarenessAlertManager.h"

namespace tdl::ui {

void SelectAllCommand::selectAll(std::shared_ptr<PageModelGateway> model, std::optional<model::DisplayElement> element,
                                 platform::AlertPresenter& alerts, platform::WindowRef window)
{
    if (!model || !element)
        return;
    // The category is copied out of the optional, since the callback may run after this method has
    // returned.
    SelectAllAwarenessAlertManager::showForCategory(alerts, window, *element,
                                                    [model, element = *element](bool confirmed) {
                                                        if (confirmed)
                                                            model->selectAll(element);
                                                    });
}

}  // namespace tdl::ui
