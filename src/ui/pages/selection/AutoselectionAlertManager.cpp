/*
 * Tells the user that an auto-selection ticked nothing new, unless a stored flag suppresses the
 * notice. Every path ends in the completion, so the caller can continue whether or not a sheet was
 * shown.
 */
#include "ui/pages/selection/AutoselectionAlertManager.h"

#include "foundation/PreferenceItem.h"

#include <memory>

namespace tdl::ui {

void AutoselectionAlertManager::showNoneSelectedAlert(platform::AlertPresenter& alerts, platform::WindowRef window,
                                                      std::function<void()> completion)
{
    if (!window) {
        completion();
        return;
    }
    // Read afresh each time, so a reset of the warnings elsewhere is seen.
    auto flag = std::make_shared<foundation::PreferenceItem<bool>>(false, noneSelectedAlertKey);
    if (flag->value()) {
        completion();
        return;
    }
    platform::AlertContent alert;
    alert.messageText = "Auto-Select Duplicate Files";
    alert.informativeText = "No duplicates were selected\nAll the duplicate files were selected before.";
    alert.buttons = {"OK"};
    alerts.beginSheetWithSuppression(window, std::move(alert),
                                     [flag, completion = std::move(completion)](int, bool suppress) {
                                         // The button index is ignored because OK is the only
                                         // button. The flag is stored before the completion runs,
                                         // so anything started from there already finds it set.
                                         if (suppress)
                                             flag->setValue(true);
                                         completion();
                                     });
}

}  // namespace tdl::ui
