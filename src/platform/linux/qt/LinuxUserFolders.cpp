#include "platform/linux/qt/LinuxUserFolders.h"

#include <QStandardPaths>
#include <QString>

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace tdl::platform {

namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

}  // namespace

std::optional<UserFolders::Account> LinuxUserFolders::currentAccount() const
{
    long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 1024);
    for (;;) {
        passwd entry{};
        passwd* found = nullptr;
        const int error = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found);
        if (error == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (error != 0 || !found)
            return std::nullopt;
        return Account{found->pw_name ? found->pw_name : "", found->pw_dir ? found->pw_dir : ""};
    }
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
    QStandardPaths::StandardLocation location = QStandardPaths::DownloadLocation;
    switch (folder) {
    case StandardFolder::downloads: location = QStandardPaths::DownloadLocation; break;
    case StandardFolder::music: location = QStandardPaths::MusicLocation; break;
    case StandardFolder::data: location = QStandardPaths::GenericDataLocation; break;
    case StandardFolder::config: location = QStandardPaths::GenericConfigLocation; break;
    case StandardFolder::applications: location = QStandardPaths::ApplicationsLocation; break;
    }
    const QString path = QStandardPaths::writableLocation(location);
    if (path.isEmpty())
        return std::nullopt;
    // Paths are bytes: encode as the file system does.
    const QByteArray bytes = path.toLocal8Bit();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace tdl::platform
