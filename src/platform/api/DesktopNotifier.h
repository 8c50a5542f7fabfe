#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tdl::platform {

// One desktop notification: who sends it, what it says and the buttons it offers.
struct DesktopNotification {
    std::string appName;       // the name the desktop shows as sender
    std::string appIcon;       // an icon name of the theme, or empty
    std::string desktopEntry;  // the desktop file's name without ".desktop"
    std::string summary;
    std::string body;
    // Pairs of action key and button title.
    std::vector<std::pair<std::string, std::string>> actions;
};

// The desktop's notification service. Main thread; callbacks on the main thread.
class DesktopNotifier {
public:
    using Id = std::uint32_t;
    virtual ~DesktopNotifier() = default;
    // Shows the notification, replacing the one with `replacesId` when it is
    // still shown (0: none). `posted` is told the new id once the service has
    // answered; never when there is no service.
    virtual void notify(const DesktopNotification& notification, Id replacesId, std::function<void(Id)> posted) = 0;
    // Withdraws a shown notification; nothing for an id that is gone.
    virtual void close(Id id) = 0;
    // Told when the user chose an action of one of this process's notifications.
    virtual void setActionHandler(std::function<void(Id id, const std::string& actionKey)> handler) = 0;
};

}  // namespace tdl::platform
