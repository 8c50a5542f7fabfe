#pragma once

#include "platform/api/AlertPresenter.h"
#include "platform/api/WindowRef.h"

#include <functional>

namespace tdl::ui {

// The notice that an auto-selection ticked nothing new, with a "do not show
// again" box that suppresses it for good (the settings' reset of the
// warnings removes the flag). Main thread; the completion runs on it.
class AutoselectionAlertManager {
public:
    AutoselectionAlertManager() = delete;

    static constexpr const char* noneSelectedAlertKey = "AutoselectionNoneSelectedAlert";

    // Calls `completion` exactly once: at once without a window or with the
    // notice suppressed, else when the notice has been dismissed (by any
    // button or key; a ticked box suppresses it either way).
    static void showNoneSelectedAlert(platform::AlertPresenter& alerts, platform::WindowRef window,
                                      std::function<void()> completion);
};

}  // namespace tdl::ui
