#pragma once

#include "platform/api/FileManagerService.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

namespace tdl::platform {

// One call of the org.freedesktop.FileManager1 interface: a method name
// ("ShowItems", "ShowItemProperties") with its list of file URIs. `done` runs
// later on the calling thread, once, with whether the file manager took it.
class FileManager1Bus {
public:
    virtual ~FileManager1Bus() = default;
    virtual void call(const QString& method, const QStringList& uris, std::function<void(bool accepted)> done) = 0;
};

// The call on the session bus, asynchronous; without a session bus or a file
// manager answering the name, `done(false)`.
class SessionFileManager1Bus final : public FileManager1Bus {
public:
    void call(const QString& method, const QStringList& uris, std::function<void(bool accepted)> done) override;
};

// Reveal and properties over org.freedesktop.FileManager1; when the file
// manager refuses or is absent, the folder that holds the item is opened
// instead through `openFolder`. Paths go as file:// URLs (percent-encoded, so
// quotes, newlines and leading dashes pass as they are), never through a shell.
class FreedesktopFileManager final : public FileManagerService {
public:
    // `openFolder` answers whether something took the folder; when nothing
    // did, `tellFailure` gets a short message for the user.
    FreedesktopFileManager(std::shared_ptr<FileManager1Bus> bus, std::function<bool(const QUrl& folder)> openFolder,
                           std::function<void(const QString& message)> tellFailure = {});

    void revealItem(const std::string& path) override;
    void showItemProperties(const std::string& path) override;

    // The URI the file manager is given for a path, and the URL of the folder
    // that holds it.
    static QString fileUri(const std::string& path);
    static QUrl parentFolderUrl(const std::string& path);

private:
    void callOrOpenFolder(const QString& method, const std::string& path);

    std::shared_ptr<FileManager1Bus> m_bus;
    std::function<bool(const QUrl&)> m_openFolder;
    std::function<void(const QString&)> m_tellFailure;
};

}  // namespace tdl::platform
