#pragma once

#include "foundation/Executor.h"
#include "foundation/SettingsStore.h"
#include "platform/api/AlertPresenter.h"
#include "ui/removal/RemoveModelGateway.h"

#include <memory>

namespace tdl::ui {

class RemovePresenter;

// What the remove sheet needs from the application.
struct RemovePresenterEnvironment {
    std::shared_ptr<foundation::SerialExecutor> mainQueue;
    // Shows the permanent-removal question over the sheet.
    std::shared_ptr<platform::AlertPresenter> alerts;
    // Where "removeMode" is kept; the standard defaults when none.
    std::shared_ptr<foundation::SettingsStore> defaults;
    // Where the sheet's requests go; none drops them.
    std::shared_ptr<RemoveModelGateway> model;
};

// A new remove sheet, with no list yet. Main thread.
std::shared_ptr<RemovePresenter> createRemovePresenter(const RemovePresenterEnvironment& environment);

}  // namespace tdl::ui
