/*
 * Posts, replaces and closes desktop notifications without making the caller wait for the bus. The
 * constructor's thread opens the connection and queues the outcome to onConnected, which moves
 * m_state out of connecting once. Until then notify keeps requests in m_pending; afterwards they
 * go out through send in the order they came. Ids returned by the service gather in m_posted,
 * which decides whose actions reach the handler. Link's mutex guards the owner pointer, while the
 * other members belong to the object's own thread.
 */
#include "platform/linux/qt/DBusDesktopNotifier.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

#include <atomic>
#include <mutex>
#include <thread>

namespace tdl::platform {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
constexpr std::size_t kMaxPending = 8;
std::atomic<int> g_connecting{0};

}  // namespace

// What the connecting thread and the notifier share: the thread hands the
// answer over only while the notifier is there.
struct DBusDesktopNotifier::Link {
    std::mutex mutex;
    DBusDesktopNotifier* owner = nullptr;
};

DBusDesktopNotifier::DBusDesktopNotifier(QObject* parent) : QObject(parent), m_link(std::make_shared<Link>())
{
    // Needs no lock, as the thread that shares the link does not exist yet.
    m_link->owner = this;
    // Raised before the thread starts, so connectionsUnderWay cannot read 0 while an attempt is
    // about to begin.
    ++g_connecting;
    std::thread([link = m_link] {
        // Blocks until the bus has answered the handshake or failed; the
        // connection is process-wide and Qt's to keep.
        const bool connected = QDBusConnection::sessionBus().isConnected();
        std::lock_guard lock(link->mutex);
        if (link->owner) {
            // Queued to the notifier's thread; dropped by Qt should the
            // notifier go before it is delivered.
            QMetaObject::invokeMethod(
                link->owner, [owner = link->owner, connected] { owner->onConnected(connected); }, Qt::QueuedConnection);
        }
        --g_connecting;
    }).detach();
}

int DBusDesktopNotifier::connectionsUnderWay()
{
    return g_connecting.load();
}

DBusDesktopNotifier::~DBusDesktopNotifier()
{
    // Waits while the thread is handing over its answer, which needs a live owner. Afterwards the
    // thread finds null and skips the hand-over.
    std::lock_guard lock(m_link->mutex);
    m_link->owner = nullptr;
}

void DBusDesktopNotifier::onConnected(bool connected)
{
    m_state = connected ? State::connected : State::unavailable;
    std::vector<Pending> pending = std::move(m_pending);
    m_pending.clear();
    // Without a bus the kept requests are dropped here and their posted callbacks do not run.
    if (!connected)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Both signals are subscribed before the kept requests are sent, so a quick click on one of
    // them is not missed.
    bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                SLOT(onActionInvoked(uint, QString)));
    bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                SLOT(onNotificationClosed(uint, uint)));
    for (Pending& p : pending)
        send(p.notification, p.replacesId, std::move(p.posted));
}

void DBusDesktopNotifier::notify(const DesktopNotification& notification, Id replacesId, std::function<void(Id)> posted)
{
    switch (m_state) {
    case State::unavailable: return;
    // With eight requests kept, a ninth pushes out the first, whose posted callback then never
    // runs.
    case State::connecting:
        // A few at most reach here before the bus answers; the newest are kept.
        if (m_pending.size() >= kMaxPending)
            m_pending.erase(m_pending.begin());
        m_pending.push_back(Pending{notification, replacesId, std::move(posted)});
        return;
    case State::connected: send(notification, replacesId, std::move(posted)); return;
    }
}

void DBusDesktopNotifier::send(const DesktopNotification& notification, Id replacesId, std::function<void(Id)> posted)
{
    // The service expects one flat list of alternating keys and titles, so two actions become four
    // strings.
    QStringList actions;
    for (const auto& [key, title] : notification.actions)
        actions << QString::fromStdString(key) << QString::fromStdString(title);
    QVariantMap hints;
    if (!notification.desktopEntry.empty())
        hints.insert(QStringLiteral("desktop-entry"), QString::fromStdString(notification.desktopEntry));
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // D-Bus checks argument types and order, hence the cast to uint. An id of 0 replaces nothing,
    // and -1 leaves the display time to the service.
    call << QString::fromStdString(notification.appName) << static_cast<uint>(replacesId)
         << QString::fromStdString(notification.appIcon) << QString::fromStdString(notification.summary)
         << QString::fromStdString(notification.body) << actions << hints << -1;
    // Being a child of the notifier, the watcher goes with it, and an answer arriving later is
    // ignored.
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, posted = std::move(posted)](QDBusPendingCallWatcher* done) {
                QDBusPendingReply<uint> reply = *done;
                done->deleteLater();
                if (reply.isError())
                    return;
                const Id id = reply.value();
                // Recorded before posted runs, so the callback can already rely on the id being
                // known. A replacement that keeps its id adds no second entry.
                m_posted.insert(id);
                if (posted)
                    posted(id);
            });
}

void DBusDesktopNotifier::close(Id id)
{
    // A close asked for while still connecting is not kept, unlike a request to notify.
    if (m_state != State::connected || id == 0)
        return;
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("CloseNotification"));
    call << static_cast<uint>(id);
    QDBusConnection::sessionBus().asyncCall(call);
}

void DBusDesktopNotifier::onActionInvoked(uint id, const QString& actionKey)
{
    // The service may broadcast its signals to every client, so ids of other programs'
    // notifications can arrive here too.
    if (m_posted.count(id) && m_handler)
        m_handler(id, actionKey.toStdString());
}

void DBusDesktopNotifier::onNotificationClosed(uint id, uint)
{
    // From here on, actions for this id are ignored; erasing an id that was not recorded does
    // nothing.
    m_posted.erase(id);
}

}  // namespace tdl::platform
