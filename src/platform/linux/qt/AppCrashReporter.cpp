/*
 * Sets up crash reporting in the normal process and recognises the helper process that shows a
 * report. The first registers this executable with kCrashReportArgument; the second is known by
 * that argument, and its path must pass crashReportIn. Both take the folder from reportFolder, so
 * they agree on it.
 */
#include "platform/linux/qt/AppCrashReporter.h"

#include "platform/linux/crash/CrashSignalManager.h"
#include "platform/linux/qt/QtStrings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cstring>

#ifndef TANDREL_CRASH_REPORTER
#define TANDREL_CRASH_REPORTER 0
#endif

namespace tdl::platform {

namespace {

QString reportFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/tandrel/crashes");
}

}  // namespace

bool startAppCrashReporter()
{
    if (!TANDREL_CRASH_REPORTER)
        return false;
    const QString folder = reportFolder();
    QDir().mkpath(folder);
    // Applied on every start, so a folder that already existed is narrowed to its owner as well.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    CrashReporterSetup setup;
    setup.reportFolder = toStdString(folder);
    setup.helperCommand = {toStdString(QCoreApplication::applicationFilePath()), kCrashReportArgument};
    CrashSignalManager::start(setup);
    return true;
}

std::optional<std::string> crashReportToShow(int argc, char** argv)
{
    // The count is tested first, so argv[1] is read only when it exists.
    if (argc != 3 || std::strcmp(argv[1], kCrashReportArgument) != 0)
        return std::nullopt;
    return crashReportIn(reportFolder().toStdString(), argv[2]);
}

std::optional<std::string> crashReportIn(const std::string& folder, const std::string& path)
{
    const QFileInfo report(fromUtf8(path));
    static const QRegularExpression kReportName(QStringLiteral("^crash-[0-9]+\\.txt$"));
    // Canonical paths resolve links and "..", so different spellings of one folder compare equal.
    // The result is empty for a missing folder, which is refused below.
    const QString canonicalFolder = QFileInfo(fromUtf8(folder)).canonicalFilePath();
    if (!kReportName.match(report.fileName()).hasMatch() || report.isSymLink() || !report.isFile() ||
        canonicalFolder.isEmpty() || report.dir().canonicalPath() != canonicalFolder)
        return std::nullopt;
    return toStdString(report.absoluteFilePath());
}

}  // namespace tdl::platform
