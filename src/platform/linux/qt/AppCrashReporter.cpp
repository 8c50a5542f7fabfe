#include "platform/linux/qt/AppCrashReporter.h"

#include "platform/linux/crash/BrennixFallManager.h"
#include "platform/linux/qt/QtStrings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cstring>

#ifndef TANDREL_CRASH_REPORTER
#define TANDREL_CRASH_REPORTER 0
#endif

namespace tdl::platform {

bool startAppCrashReporter()
{
    if (!TANDREL_CRASH_REPORTER)
        return false;
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/tandrel/crashes");
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    CrashReporterSetup setup;
    setup.reportFolder = toStdString(folder);
    setup.helperCommand = {toStdString(QCoreApplication::applicationFilePath()), kCrashReportArgument};
    BrennixFallManager::start(setup);
    return true;
}

std::optional<std::string> crashReportToShow(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], kCrashReportArgument) == 0)
        return std::string(argv[2]);
    return std::nullopt;
}

}  // namespace tdl::platform
