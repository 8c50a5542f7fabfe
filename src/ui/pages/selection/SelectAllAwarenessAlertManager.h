#pragma once

#include "model/app/DisplayElement.h"
#include "platform/api/AlertPresenter.h"
#include "platform/api/WindowRef.h"

#include <functional>
#include <string>

namespace tdl::ui {

// The warnings before every file of a category, of one same-name group or of
// one photo series is selected. Each answers true (go on and select) or false.
// Without a window the answer is false at once; with the warning suppressed it
// is true at once; otherwise a window-modal alert with a "do not show again"
// box asks, and OK with the box ticked suppresses that one warning for good.
// Main thread; the answer comes on the main thread.
class SelectAllAwarenessAlertManager {
public:
    using Completion = std::function<void(bool)>;

    SelectAllAwarenessAlertManager() = delete;

    static constexpr const char* sameNameFilesGroupKey = "SelectAllAwarenessSameNameFilesGroup";
    static constexpr const char* photoSessionGroupKey = "SelectAllAwarenessPhotosessionGroup";
    // The suppression flag's key of a category's warning.
    static const char* selectAllAwarenessKey(model::DisplayElement element);

    static void showForCategory(platform::AlertPresenter& alerts, platform::WindowRef window,
                                model::DisplayElement element, Completion completion);
    // The group's name is shown as it is (plain text).
    static void showForSameNameGroup(platform::AlertPresenter& alerts, platform::WindowRef window,
                                     const std::string& name, Completion completion);
    static void showForPhotoSession(platform::AlertPresenter& alerts, platform::WindowRef window,
                                    Completion completion);
    // The common part: the flag under `key` (a Bool, default false).
    static void showAlert(platform::AlertPresenter& alerts, platform::WindowRef window, const std::string& key,
                          std::string informativeText, std::string messageText, Completion completion);
};

}  // namespace tdl::ui
