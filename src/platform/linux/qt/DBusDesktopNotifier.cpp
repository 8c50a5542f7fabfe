#include "platform/linux/qt/DBusDesktopNotifier.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

namespace tdl::platform {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

}  // namespace

DBusDesktopNotifier::DBusDesktopNotifier(QObject* parent) : QObject(parent)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    m_connected = bus.isConnected();
    if (!m_connected)
        return;
    bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                SLOT(onActionInvoked(uint, QString)));
    bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                SLOT(onNotificationClosed(uint, uint)));
}

void DBusDesktopNotifier::notify(const DesktopNotification& notification, Id replacesId, std::function<void(Id)> posted)
{
    if (!m_connected)
        return;
    QStringList actions;
    for (const auto& [key, title] : notification.actions)
        actions << QString::fromStdString(key) << QString::fromStdString(title);
    QVariantMap hints;
    if (!notification.desktopEntry.empty())
        hints.insert(QStringLiteral("desktop-entry"), QString::fromStdString(notification.desktopEntry));
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    call << QString::fromStdString(notification.appName) << static_cast<uint>(replacesId)
         << QString::fromStdString(notification.appIcon) << QString::fromStdString(notification.summary)
         << QString::fromStdString(notification.body) << actions << hints << -1;
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, posted = std::move(posted)](QDBusPendingCallWatcher* done) {
                QDBusPendingReply<uint> reply = *done;
                done->deleteLater();
                if (reply.isError())
                    return;
                const Id id = reply.value();
                m_posted.insert(id);
                if (posted)
                    posted(id);
            });
}

void DBusDesktopNotifier::close(Id id)
{
    if (!m_connected || id == 0)
        return;
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("CloseNotification"));
    call << static_cast<uint>(id);
    QDBusConnection::sessionBus().asyncCall(call);
}

void DBusDesktopNotifier::onActionInvoked(uint id, const QString& actionKey)
{
    if (m_posted.count(id) && m_handler)
        m_handler(id, actionKey.toStdString());
}

void DBusDesktopNotifier::onNotificationClosed(uint id, uint)
{
    m_posted.erase(id);
}

}  // namespace tdl::platform
