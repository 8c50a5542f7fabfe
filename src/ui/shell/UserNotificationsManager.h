#pragma once

#include "foundation/Executor.h"
#include "platform/api/DesktopNotifier.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace tdl::ui {

// The scan-completed notification. Posted only while the application is not
// the active one; each new one replaces the one before; withdrawn 5 s after it
// was posted (a later notification keeps its own 5 s). Its "Open" action
// calls `onOpen` (the coordinator raises the main window). Main thread.
class UserNotificationsManager final {
public:
    UserNotificationsManager(std::shared_ptr<platform::DesktopNotifier> notifier,
                             std::shared_ptr<foundation::SerialExecutor> mainQueue,
                             std::function<bool()> isApplicationActive, std::function<void()> onOpen);
    ~UserNotificationsManager();

    void notifyScanFinished();

    static constexpr const char* finishScanCategoryIdentifier = "FinishScanCategory";

private:
    std::shared_ptr<platform::DesktopNotifier> m_notifier;
    std::shared_ptr<foundation::SerialExecutor> m_mainQueue;
    std::function<bool()> m_isApplicationActive;
    std::function<void()> m_onOpen;
    platform::DesktopNotifier::Id m_shownId = 0;
    std::uint64_t m_generation = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace tdl::ui
