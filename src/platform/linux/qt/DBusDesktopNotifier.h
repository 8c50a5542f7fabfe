#pragma once

#include "platform/api/DesktopNotifier.h"

#include <QObject>

#include <set>

namespace tdl::platform {

// Notifications through the freedesktop notification service
// (org.freedesktop.Notifications on the session bus). Calls are
// asynchronous; without a session bus or service nothing happens. Only
// actions of notifications this object posted reach the handler. Main thread.
class DBusDesktopNotifier final : public QObject, public DesktopNotifier {
    Q_OBJECT
public:
    explicit DBusDesktopNotifier(QObject* parent = nullptr);

    void notify(const DesktopNotification& notification, Id replacesId, std::function<void(Id)> posted) override;
    void close(Id id) override;
    void setActionHandler(std::function<void(Id id, const std::string& actionKey)> handler) override
    {
        m_handler = std::move(handler);
    }

private Q_SLOTS:
    void onActionInvoked(uint id, const QString& actionKey);
    void onNotificationClosed(uint id, uint reason);

private:
    bool m_connected = false;
    std::set<Id> m_posted;
    std::function<void(Id, const std::string&)> m_handler;
};

}  // namespace tdl::platform
