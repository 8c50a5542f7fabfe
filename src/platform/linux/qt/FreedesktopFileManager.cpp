/*
 * Asks the desktop's file manager over D-Bus to show an item or its properties, and opens the
 * containing folder when that fails. The two public requests differ only in the method name they
 * give callOrOpenFolder, and the answer passed to the bus callback decides on the fallback. That
 * callback holds copies of what it needs, so it can run after the FreedesktopFileManager is gone.
 */
#include "platform/linux/qt/FreedesktopFileManager.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFile>
#include <QFileInfo>

namespace tdl::platform {

namespace {

// Takes the bytes in the encoding Qt uses for file names.
QString decodedPath(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

}  // namespace

void SessionFileManager1Bus::call(const QString& method, const QStringList& uris,
                                  std::function<void(bool accepted)> done)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        // Here done runs before call returns, so a caller must have its state ready beforehand.
        done(false);
        return;
    }
    QDBusMessage message = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                                          QStringLiteral("/org/freedesktop/FileManager1"),
                                                          QStringLiteral("org.freedesktop.FileManager1"), method);
    // The second argument is the start-up notification id; none is known.
    message << uris << QString();
    // The watcher has no parent and deletes itself once finished. No answer within 5000 ms counts
    // as an error and so as not accepted.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message, 5000));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [watcher, done = std::move(done)] {
        const bool accepted = !watcher->isError();
        watcher->deleteLater();
        done(accepted);
    });
}

FreedesktopFileManager::FreedesktopFileManager(std::shared_ptr<FileManager1Bus> bus,
                                               std::function<bool(const QUrl& folder)> openFolder,
                                               std::function<void(const QString& message)> tellFailure)
    : m_bus(std::move(bus)), m_openFolder(std::move(openFolder)), m_tellFailure(std::move(tellFailure))
{}

QString FreedesktopFileManager::fileUri(const std::string& path)
{
    return QUrl::fromLocalFile(decodedPath(path)).toString(QUrl::FullyEncoded);
}

QUrl FreedesktopFileManager::parentFolderUrl(const std::string& path)
{
    // Works on the text of the path: "/tmp/a" gives "/tmp", but "/tmp/a/" gives "/tmp/a". A
    // relative path is resolved against the current directory.
    return QUrl::fromLocalFile(QFileInfo(decodedPath(path)).absolutePath());
}

void FreedesktopFileManager::revealItem(const std::string& path)
{
    callOrOpenFolder(QStringLiteral("ShowItems"), path);
}

void FreedesktopFileManager::showItemProperties(const std::string& path)
{
    callOrOpenFolder(QStringLiteral("ShowItemProperties"), path);
}

void FreedesktopFileManager::callOrOpenFolder(const QString& method, const std::string& path)
{
    if (path.empty())
        return;
    const QUrl folder = parentFolderUrl(path);
    m_bus->call(method, {fileUri(path)}, [openFolder = m_openFolder, tell = m_tellFailure, folder](bool accepted) {
        // The folder is opened only after a refusal, and a missing openFolder counts as a failure
        // to open it.
        if (accepted || (openFolder && openFolder(folder)))
            return;
        if (tell)
            tell(
                QStringLiteral("No file manager could be opened to show the folder \"%1\".").arg(folder.toLocalFile()));
    });
}

}  // namespace tdl::platform
