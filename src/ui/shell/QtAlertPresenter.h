#pragma once

#include "foundation/Executor.h"
#include "platform/api/AlertPresenter.h"

#include <memory>

namespace tdl::ui {

// Alerts as window-modal message boxes, opened without blocking. The buttons
// keep their order, the first is the default and Esc gives -1. Every text is
// plain (a name or path in it shows as it is); the suppression box is the
// message box's own check box. Without a live
// window nothing is shown and the completion answers -1 (a refusal) on the
// next turn of the main queue, so every caller is answered once. Main thread.
class QtAlertPresenter final : public platform::AlertPresenter {
public:
    explicit QtAlertPresenter(std::shared_ptr<foundation::SerialExecutor> mainQueue) : m_mainQueue(std::move(mainQueue))
    {}

    void beginSheet(platform::WindowRef window, platform::AlertContent alert,
                    std::function<void(int buttonIndex)> completion) override;
    void beginSheetWithSuppression(platform::WindowRef window, platform::AlertContent alert,
                                   std::function<void(int buttonIndex, bool suppress)> completion) override;

private:
    void open(platform::WindowRef window, platform::AlertContent alert, bool withSuppression,
              std::function<void(int buttonIndex, bool suppress)> completion);

    std::shared_ptr<foundation::SerialExecutor> m_mainQueue;
};

}  // namespace tdl::ui
