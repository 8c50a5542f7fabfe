#pragma once

#include "platform/api/DesktopNotifier.h"

#include <QObject>

#include <memory>
#include <set>
#include <vector>

namespace tdl::platform {

// Notifications through the freedesktop notification service
// (org.freedesktop.Notifications on the session bus). Calls are
// asynchronous; without a session bus or service nothing happens. Only
// actions of notifications this object posted reach the handler. Main thread.
//
// Connecting to the bus can block for as long as the bus takes to answer (a
// bus that accepts and never answers holds the caller for libdbus's 25 s per
// call), so it happens on a thread of its own; the notifier answers at once
// and keeps what is asked meanwhile until the connection is there.
class DBusDesktopNotifier final : public QObject, public DesktopNotifier {
    Q_OBJECT
public:
    explicit DBusDesktopNotifier(QObject* parent = nullptr);
    ~DBusDesktopNotifier() override;

    void notify(const DesktopNotification& notification, Id replacesId, std::function<void(Id)> posted) override;
    void close(Id id) override;
    // Connection attempts still waiting for the bus (any thread). While one
    // is, Qt's D-Bus internals are in use on its thread: the process must
    // not run its static destructors (see runTandrel).
    static int connectionsUnderWay();

    void setActionHandler(std::function<void(Id id, const std::string& actionKey)> handler) override
    {
        m_handler = std::move(handler);
    }

private Q_SLOTS:
    void onActionInvoked(uint id, const QString& actionKey);
    void onNotificationClosed(uint id, uint reason);

private:
    enum class State {
        connecting,
        connected,
        unavailable
    };
    struct Pending {
        DesktopNotification notification;
        Id replacesId = 0;
        std::function<void(Id)> posted;
    };
    struct Link;

    void onConnected(bool connected);
    void send(const DesktopNotification& notification, Id replacesId, std::function<void(Id)> posted);

    State m_state = State::connecting;
    // Shared with the connecting thread, which may outlive this object.
    std::shared_ptr<Link> m_link;
    std::vector<Pending> m_pending;
    std::set<Id> m_posted;
    std::function<void(Id, const std::string&)> m_handler;
};

}  // namespace tdl::platform
