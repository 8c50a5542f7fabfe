#include "app/AppServices.h"

#include "categories/photos/PhotoDateReaderImpl.h"
#include "foundation/BundleInfo.h"
#include "platform/linux/FileUserDefaults.h"
#include "platform/linux/LinuxPlatformServices.h"
#include "platform/linux/qt/FreedesktopFileManager.h"
#include "platform/linux/qt/LinuxUserFolders.h"
#include "platform/linux/qt/QtMimeTypeService.h"
#include "platform/linux/qt/QtTextService.h"

#include "ui/views/finder/CommonFinderFileManipulationUtility.h"

#include <QCoreApplication>
#include <QDesktopServices>

namespace tdl::app {

platform::PlatformServices installAppServices()
{
    auto services = platform::makeLinuxPlatformServices(
        std::make_shared<const platform::QtTextService>(), std::make_shared<const platform::QtMimeTypeService>(),
        platform::LinuxUserFolders{}, std::make_shared<platform::FileUserDefaults>());
    platform::installProcessWideServices(services);
    // Photo dates: the scanned tree reads them through this reader, once per photo.
    filetree::PhotoDateReader::install(
        std::make_shared<const categories::PhotoDateReaderImpl>(services.fileContentReader));
    foundation::BundleInfo::setMainBundle(std::make_shared<const foundation::BundleInfo>(foundation::PlistDictionary{
        {"CFBundleName", foundation::PlistValue(QCoreApplication::applicationName().toStdString())},
        {"CFBundleShortVersionString", foundation::PlistValue(QCoreApplication::applicationVersion().toStdString())},
        {"CFBundleVersion", foundation::PlistValue(QCoreApplication::applicationVersion().toStdString())},
    }));
    // Reveal and properties of listed files: the desktop's file manager over
    // D-Bus, else the folder that holds the file.
    ui::CommonFinderFileManipulationUtility::setService(std::make_shared<platform::FreedesktopFileManager>(
        std::make_shared<platform::SessionFileManager1Bus>(),
        [](const QUrl& folder) { QDesktopServices::openUrl(folder); }));
    return services;
}

}  // namespace tdl::app
