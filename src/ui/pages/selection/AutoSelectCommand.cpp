/*
 * Sends an auto-select request for a category or for one group, and gives both the same answer
 * handler. The gateway answers with a flag that is true when nothing new was ticked; the handler
 * then shows a notice before calling done, and otherwise calls done directly.
 */
#include "ui/pages/selection/AutoSelectCommand.h"

#include "ui/pages/PageModelGateway.h"
#include "ui/pages/selection/AutoselectionAlertManager.h"

namespace tdl::ui {

namespace {

// The answer of either request: the notice when nothing new was ticked.
Answer<bool> noticeWhenNothingSelected(std::shared_ptr<platform::AlertPresenter> alerts,
                                       AutoSelectCommand::WindowProvider window, Answer<> done)
{
    // The handler owns its captures, because the answer may come after the calling function has
    // returned.
    return [alerts = std::move(alerts), window = std::move(window), done = std::move(done)](bool nothingSelected) {
        // Without an alert presenter the notice is skipped, but done still runs.
        if (!nothingSelected || !alerts) {
            done();
            return;
        }
        // An empty provider yields a default window reference. done is passed on as the
        // completion, so it waits for the notice to close.
        AutoselectionAlertManager::showNoneSelectedAlert(*alerts, window ? window() : platform::WindowRef{},
                                                         [done] { done(); });
    };
}

}  // namespace

void AutoSelectCommand::autoSelect(std::shared_ptr<PageModelGateway> model, model::DisplayElement element,
                                   std::shared_ptr<platform::AlertPresenter> alerts, WindowProvider window,
                                   Answer<> done)
{
    if (model)
        model->autoSelect(element, noticeWhenNothingSelected(std::move(alerts), std::move(window), std::move(done)));
}

void AutoSelectCommand::autoSelectInGroup(std::shared_ptr<PageModelGateway> model, model::DisplayElement element,
                                          displaylists::Tracker group, std::shared_ptr<platform::AlertPresenter> alerts,
                                          WindowProvider window, Answer<> done)
{
    if (model)
        model->autoSelectInGroup(element, std::move(group),
                                 noticeWhenNothingSelected(std::move(alerts), std::move(window), std::move(done)));
}

}  // namespace tdl::ui
