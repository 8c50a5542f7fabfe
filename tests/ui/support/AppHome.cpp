/*
 * Creates the folders for one separate run of the application and builds the environment that
 * points it at them.
 */
#include "ui/support/AppHome.h"

namespace tdl::uitest {

AppHome::AppHome(std::string_view prefix)
    : root(prefix), home(root.folder("home")), data(root.folder("home/.local/share")), config(root.folder("config")),
      cache(root.folder("cache")), runtime(root.folder("run"))
{
    // The XDG rules ask that the runtime folder be open to its owner alone, and programs may
    // refuse or warn about one that is not.
    root.chmod("run", 0700);
}

QProcessEnvironment AppHome::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), QString::fromStdString(home));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString(data));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(config));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), QString::fromStdString(cache));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(runtime));
    // Taken out so that the run cannot reach the caller's desktop; a test puts in the ones it
    // needs.
    for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

}  // namespace tdl::uitest
