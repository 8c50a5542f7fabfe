#pragma once

#include "model/app/DisplayElement.h"
#include "platform/api/AlertPresenter.h"
#include "platform/api/WindowRef.h"

#include <memory>
#include <optional>

namespace tdl::ui {

class PageModelGateway;

// Selecting every file of a category, after its warning.
class SelectAllCommand {
public:
    SelectAllCommand() = delete;

    // Nothing without a model or a category; otherwise the category's warning
    // (false without a window) and, when it answers true, one select-all
    // request for the category. The model is held until the answer.
    static void selectAll(std::shared_ptr<PageModelGateway> model, std::optional<model::DisplayElement> element,
                          platform::AlertPresenter& alerts, platform::WindowRef window);
};

}  // namespace tdl::ui
