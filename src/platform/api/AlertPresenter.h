#pragma once

#include "platform/api/WindowRef.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tdl::platform {

// A standard alert: a message, an informative text and its buttons, first
// button the default.
struct AlertContent {
    std::string messageText;
    std::string informativeText;
    std::vector<std::string> buttons;
    // The button Return chooses.
    std::size_t defaultButton = 0;
};

// Shows alerts as sheets on a window. Main thread only; the completion runs
// later on the main thread, exactly once, with the index of the chosen button
// (0 for the first; -1 when the alert was dismissed without a button).
class AlertPresenter {
public:
    virtual ~AlertPresenter() = default;
    virtual void beginSheet(WindowRef window, AlertContent alert, std::function<void(int buttonIndex)> completion) = 0;
    // The same with a "do not show this message again" check box, unticked
    // at first; the completion also learns whether it was ticked when the
    // alert ended. A presenter without such a box shows the plain alert and
    // answers false for the box.
    virtual void beginSheetWithSuppression(WindowRef window, AlertContent alert,
                                           std::function<void(int buttonIndex, bool suppress)> completion)
    {
        beginSheet(window, std::move(alert),
                   [completion = std::move(completion)](int buttonIndex) { completion(buttonIndex, false); });
    }
};

}  // namespace tdl::platform
