#pragma once

#include "displaylists/items/BaseListDisplayItem.h"
#include "model/app/DisplayElement.h"
#include "platform/api/AlertPresenter.h"
#include "platform/api/WindowRef.h"
#include "ui/views/threads/Answer.h"

#include <functional>
#include <memory>

namespace tdl::ui {

class PageModelGateway;

// Auto-selection from a page: the request, and when it ticked nothing new the
// no-selection notice on the page's window, then `done`. The window is asked
// for when the answer comes (none once the page has gone: no notice). The
// gateway and the alerts are held until the answer. Main thread.
class AutoSelectCommand {
public:
    using WindowProvider = std::function<platform::WindowRef()>;

    AutoSelectCommand() = delete;

    // The whole category.
    static void autoSelect(std::shared_ptr<PageModelGateway> model, model::DisplayElement element,
                           std::shared_ptr<platform::AlertPresenter> alerts, WindowProvider window, Answer<> done);
    // One group row of the category's page.
    static void autoSelectInGroup(std::shared_ptr<PageModelGateway> model, model::DisplayElement element,
                                  displaylists::Tracker group, std::shared_ptr<platform::AlertPresenter> alerts,
                                  WindowProvider window, Answer<> done);
};

}  // namespace tdl::ui
