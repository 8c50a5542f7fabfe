/*
 * Passes reveal and properties requests to the installed service. The URL overloads convert to a
 * local path and call the string overloads, which do nothing when the path is empty or no service
 * is set.
 */
#include "ui/views/filemanager/FileManagerActions.h"

#include <QFile>

namespace tdl::ui {

namespace {

std::shared_ptr<platform::FileManagerService>& installed()
{
    // Created on first use and returned by reference, so setService can assign to it.
    static std::shared_ptr<platform::FileManagerService> service;
    return service;
}

std::string localPath(const QUrl& url)
{
    // An empty result makes the string overloads skip URLs that are not local files.
    if (!url.isLocalFile())
        return {};
    return QFile::encodeName(url.toLocalFile()).toStdString();
}

}  // namespace

void FileManagerActions::setService(std::shared_ptr<platform::FileManagerService> service)
{
    installed() = std::move(service);
}

const std::shared_ptr<platform::FileManagerService>& FileManagerActions::service()
{
    return installed();
}

void FileManagerActions::revealInFileManager(const QUrl& url)
{
    revealInFileManager(localPath(url));
}

void FileManagerActions::revealInFileManager(const std::string& path)
{
    if (!path.empty() && installed())
        installed()->revealItem(path);
}

void FileManagerActions::showInfo(const QUrl& url)
{
    showInfo(localPath(url));
}

void FileManagerActions::showInfo(const std::string& path)
{
    if (!path.empty() && installed())
        installed()->showItemProperties(path);
}

}  // namespace tdl::ui
