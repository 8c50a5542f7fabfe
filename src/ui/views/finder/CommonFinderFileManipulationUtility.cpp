/*
 * Forwards reveal and properties requests to a service held in one process-wide slot. URLs become
 * local paths first, and the string overloads then check both the path and the service before
 * calling it.
 */
#include "ui/views/finder/CommonFinderFileManipulationUtility.h"

#include <QFile>

namespace tdl::ui {

namespace {

std::shared_ptr<platform::FileManagerService>& installed()
{
    // This slot is separate from the one in FileManagerActions, so a service has to be set on each
    // class.
    static std::shared_ptr<platform::FileManagerService> service;
    return service;
}

std::string localPath(const QUrl& url)
{
    if (!url.isLocalFile())
        return {};
    // encodeName gives the byte form Qt uses for local file names.
    return QFile::encodeName(url.toLocalFile()).toStdString();
}

}  // namespace

void CommonFinderFileManipulationUtility::setService(std::shared_ptr<platform::FileManagerService> service)
{
    installed() = std::move(service);
}

const std::shared_ptr<platform::FileManagerService>& CommonFinderFileManipulationUtility::service()
{
    return installed();
}

void CommonFinderFileManipulationUtility::revealInFinder(const QUrl& url)
{
    revealInFinder(localPath(url));
}

void CommonFinderFileManipulationUtility::revealInFinder(const std::string& path)
{
    if (!path.empty() && installed())
        installed()->revealItem(path);
}

void CommonFinderFileManipulationUtility::showInfo(const QUrl& url)
{
    showInfo(localPath(url));
}

void CommonFinderFileManipulationUtility::showInfo(const std::string& path)
{
    if (!path.empty() && installed())
        installed()->showItemProperties(path);
}

}  // namespace tdl::ui
