/*
 * Posts a desktop notification when a scan ends and withdraws it after a delay. The notifier hands
 * back an id, kept in m_shownId, which identifies clicks on the notification and is passed along
 * with the next post. The callbacks can outlive the manager, so each holds a weak pointer to
 * m_alive and tests it before using any member. m_generation tells a timer whether its
 * notification is still the latest.
 */
#include "ui/shell/UserNotificationsManager.h"

#include <QApplication>

#include <chrono>

namespace tdl::ui {

UserNotificationsManager::UserNotificationsManager(std::shared_ptr<platform::DesktopNotifier> notifier,
                                                   std::shared_ptr<foundation::SerialExecutor> mainQueue,
                                                   std::function<bool()> isApplicationActive,
                                                   std::function<void()> onOpen)
    : m_notifier(std::move(notifier)), m_mainQueue(std::move(mainQueue)),
      m_isApplicationActive(std::move(isApplicationActive)), m_onOpen(std::move(onOpen))
{
    if (!m_notifier)
        return;
    m_notifier->setActionHandler(
        [this, alive = std::weak_ptr<bool>(m_alive)](platform::DesktopNotifier::Id id, const std::string& key) {
            // The lifetime test comes first, since reading m_shownId needs a living manager.
            // Actions on other notifications are ignored.
            if (alive.expired() || id != m_shownId)
                return;
            if (key == "default" && m_onOpen)
                m_onOpen();
        });
}

UserNotificationsManager::~UserNotificationsManager()
{
    // Expires the callbacks first, so one that still arrives later does nothing.
    m_alive.reset();
    if (m_notifier)
        m_notifier->setActionHandler({});
}

void UserNotificationsManager::notifyScanFinished()
{
    // Without an activity check the application counts as inactive, and the notification is
    // posted.
    if (!m_notifier || (m_isApplicationActive && m_isApplicationActive()))
        return;
    const QString appName = QApplication::applicationDisplayName();
    platform::DesktopNotification notification;
    notification.appName = appName.toStdString();
    notification.appIcon = QApplication::desktopFileName().toStdString();
    notification.desktopEntry = QApplication::desktopFileName().toStdString();
    notification.summary = "Scan Completed";
    notification.body = QStringLiteral("Open %1 to clear disk space").arg(appName).toStdString();
    // One action: the default one, which servers also run on a click on the
    // notification; a second key would show a second "Open" button.
    notification.actions = {{"default", "Open"}};
    // If a second scan ends 3 s after the first, the count goes from 1 to 2; the first timer then
    // finds 1 and leaves the newer notification alone.
    const auto generation = ++m_generation;
    const std::weak_ptr<bool> alive = m_alive;
    m_notifier->notify(notification, m_shownId, [this, alive, generation](platform::DesktopNotifier::Id id) {
        if (alive.expired())
            return;
        m_shownId = id;
        m_mainQueue->asyncAfter(std::chrono::seconds(5), [this, alive, generation, id] {
            // A later notification has its own 5 s and may carry the same id.
            if (alive.expired() || generation != m_generation)
                return;
            m_notifier->close(id);
            if (m_shownId == id)
                m_shownId = 0;
        });
    });
}

}  // namespace tdl::ui
