/*
 * Asks the user to confirm a select-all and reports the answer as a bool. The three public entry
 * points differ only in wording and in the preference key, and all pass through showAlert. There
 * the stored flag for that key can answer yes without a sheet; otherwise the chosen button
 * decides.
 */
#include "ui/pages/selection/SelectAllAwarenessAlertManager.h"

#include "foundation/PreferenceItem.h"
#include "model/app/DisplayElementTexts.h"

#include <memory>

namespace tdl::ui {

const char* SelectAllAwarenessAlertManager::selectAllAwarenessKey(model::DisplayElement element)
{
    using model::DisplayElement;
    // There is no default label, so a compiler can warn when a new category has no key. Each
    // category has its own key, so suppressing the question for downloads leaves the one for
    // screenshots active.
    switch (element) {
    case DisplayElement::biggestFiles: return "SelectAllAwarenessBiggestFiles";
    case DisplayElement::downloads: return "SelectAllAwarenessDownloads";
    case DisplayElement::installerPackages: return "SelectAllAwarenessInstallerPackages";
    case DisplayElement::screenshots: return "SelectAllAwarenessScreenshots";
    case DisplayElement::duplicateFiles: return "SelectAllAwarenessDuplicates";
    case DisplayElement::sameNameFiles: return "SelectAllAwarenessSameNameFiles";
    case DisplayElement::photosessions: return "SelectAllAwarenessPhotosessions";
    }
    // Reached only by a value outside the listed enumerators, which then shares the key of
    // biggestFiles.
    return "SelectAllAwarenessBiggestFiles";
}

void SelectAllAwarenessAlertManager::showForCategory(platform::AlertPresenter& alerts, platform::WindowRef window,
                                                     model::DisplayElement element, Completion completion)
{
    const std::string title(model::filesTitle(element));
    showAlert(alerts, window, selectAllAwarenessKey(element), "Are you sure you want to remove all the " + title + "?",
              "Select All " + title, std::move(completion));
}

void SelectAllAwarenessAlertManager::showForSameNameGroup(platform::AlertPresenter& alerts, platform::WindowRef window,
                                                          const std::string& name, Completion completion)
{
    // One key serves all names: suppressing the question for one group suppresses it for every
    // same-name group.
    showAlert(alerts, window, sameNameFilesGroupKey,
              "Are you sure you want to remove all the files with the name " + name + "?",
              "Select All Files with the Same Name", std::move(completion));
}

void SelectAllAwarenessAlertManager::showForPhotoSession(platform::AlertPresenter& alerts, platform::WindowRef window,
                                                         Completion completion)
{
    // This key is also shared, so the choice applies to later photo series too.
    showAlert(alerts, window, photoSessionGroupKey,
              "Are you sure you want to remove all the photo files in the current Photo Series?",
              "Select All Photos in the Photo Series", std::move(completion));
}

void SelectAllAwarenessAlertManager::showAlert(platform::AlertPresenter& alerts, platform::WindowRef window,
                                               const std::string& key, std::string informativeText,
                                               std::string messageText, Completion completion)
{
    // With no window the question cannot be put, and that counts as a refusal, so nothing gets
    // selected unasked.
    if (!window) {
        completion(false);
        return;
    }
    // A fresh item per question: the flag is read from the store each time,
    // so a reset of the warnings elsewhere is seen.
    auto flag = std::make_shared<foundation::PreferenceItem<bool>>(false, key);
    // A set flag means an earlier yes with the box ticked, so the answer is yes at once, before
    // this function returns.
    if (flag->value()) {
        completion(true);
        return;
    }
    platform::AlertContent alert;
    alert.messageText = std::move(messageText);
    alert.informativeText = std::move(informativeText);
    // The order matters: the callback below treats index 0, OK, as the only confirmation.
    alert.buttons = {"OK", "Cancel"};
    alerts.beginSheetWithSuppression(window, std::move(alert),
                                     [flag, completion = std::move(completion)](int buttonIndex, bool suppress) {
                                         // The suppress box is ignored on a refusal. Cancel with
                                         // the box ticked gives index 1 and suppress true: the
                                         // completion gets false and the flag stays unset, since
                                         // storing it would turn later questions into a silent
                                         // yes.
                                         if (buttonIndex != 0) {
                                             completion(false);
                                             return;
                                         }
                                         // Stored before the completion, so a further select-all
                                         // started from there is no longer asked about.
                                         if (suppress)
                                             flag->setValue(true);
                                         completion(true);
                                     });
}

}  // namespace tdl::ui
