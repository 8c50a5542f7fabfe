#include "platform/linux/qt/LinuxUserFolders.h"

#include "platform/linux/UserBaseDirectories.h"

#include <QStandardPaths>
#include <QString>

#include <cstdlib>

namespace tdl::platform {

namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::optional<std::string> nonEmpty(std::string path)
{
    return path.empty() ? std::nullopt : std::optional<std::string>(std::move(path));
}

}  // namespace

std::optional<UserFolders::Account> LinuxUserFolders::currentAccount() const
{
    const auto entry = userDatabaseEntry();
    if (!entry)
        return std::nullopt;
    return Account{entry->name, entry->homeDirectory};
}

std::string LinuxUserFolders::sessionUserName() const
{
    std::string name = environment("USER");
    return name.empty() ? environment("LOGNAME") : name;
}

std::string LinuxUserFolders::sessionHomeDirectory() const
{
    return environment("HOME");
}

std::optional<std::string> LinuxUserFolders::standardFolder(StandardFolder folder) const
{
    // The base directories by our own rule (Qt takes a relative value as it
    // is, and "/" for a home when $HOME is unset).
    QStandardPaths::StandardLocation location = QStandardPaths::DownloadLocation;
    switch (folder) {
    case StandardFolder::downloads: location = QStandardPaths::DownloadLocation; break;
    case StandardFolder::music: location = QStandardPaths::MusicLocation; break;
    case StandardFolder::data: return nonEmpty(userBaseDirectory("XDG_DATA_HOME", ".local/share"));
    case StandardFolder::config: return nonEmpty(userBaseDirectory("XDG_CONFIG_HOME", ".config"));
    case StandardFolder::applications: {
        std::string data = userBaseDirectory("XDG_DATA_HOME", ".local/share");
        return data.empty() ? std::nullopt : std::optional<std::string>(data + "/applications");
    }
    }
    // Qt expands the "$HOME/..." of user-dirs.dirs with $HOME, and takes "/"
    // for a home when it is unset: without an absolute $HOME the caller's
    // fallback below the one home is taken instead.
    if (const char* home = std::getenv("HOME"); !home || home[0] != '/')
        return std::nullopt;
    const QString path = QStandardPaths::writableLocation(location);
    if (path.isEmpty())
        return std::nullopt;
    // Paths are bytes: encode as the file system does.
    const QByteArray bytes = path.toLocal8Bit();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace tdl::platform
