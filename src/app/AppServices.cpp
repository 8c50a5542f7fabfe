#include "app/AppServices.h"

#include "categories/photos/PhotoDateReaderImpl.h"
#include "foundation/AppInfo.h"
#include "platform/linux/FileSettingsStore.h"
#include "platform/linux/LinuxPlatformServices.h"
#include "platform/linux/qt/FreedesktopFileManager.h"
#include "platform/linux/qt/LinuxUserFolders.h"
#include "platform/linux/qt/QtMimeTypeService.h"
#include "platform/linux/qt/QtTextService.h"

#include "ui/views/filemanager/FileManagerActions.h"

#include <QCoreApplication>
#include <QDesktopServices>

namespace tdl::app {

platform::PlatformServices installAppServices()
{
    auto services = platform::makeLinuxPlatformServices(
        std::make_shared<const platform::QtTextService>(), std::make_shared<const platform::QtMimeTypeService>(),
        platform::LinuxUserFolders{}, std::make_shared<platform::FileSettingsStore>());
    platform::installProcessWideServices(services);
    // Photo dates: the scanned tree reads them through this reader, once per photo.
    filetree::PhotoDateReader::install(
        std::make_shared<const categories::PhotoDateReaderImpl>(services.fileContentReader));
    foundation::AppInfo::setCurrent(std::make_shared<const foundation::AppInfo>(foundation::StoredDictionary{
        {"CFBundleName", foundation::StoredValue(QCoreApplication::applicationName().toStdString())},
        {"CFBundleShortVersionString", foundation::StoredValue(QCoreApplication::applicationVersion().toStdString())},
        {"CFBundleVersion", foundation::StoredValue(QCoreApplication::applicationVersion().toStdString())},
    }));
    // Reveal and properties of listed files: the desktop's file manager over
    // D-Bus, else the folder that holds the file.
    ui::FileManagerActions::setService(std::make_shared<platform::FreedesktopFileManager>(
        std::make_shared<platform::SessionFileManager1Bus>(),
        [](const QUrl& folder) { QDesktopServices::openUrl(folder); }));
    return services;
}

}  // namespace tdl::app
