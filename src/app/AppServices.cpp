#include "app/AppServices.h"

#include "categories/photos/PhotoDateReaderImpl.h"
#include "filetree/access/DiskAccessRestoreManager.h"
#include "foundation/BundleInfo.h"
#include "foundation/UserDefaults.h"
#include "platform/api/MacOSVersion.h"
#include "platform/api/PathsGenerator.h"
#include "platform/linux/FileUserDefaults.h"
#include "platform/linux/LinuxSystemVersion.h"
#include "platform/linux/LinuxUserFolders.h"
#include "platform/linux/PosixFileContentReader.h"
#include "platform/linux/PosixFolderAccessProbe.h"
#include "platform/linux/QtTextService.h"

#include <QCoreApplication>

namespace tdl::app {

void installAppServices(const std::shared_ptr<foundation::SerialExecutor>& mainQueue)
{
    foundation::UserDefaults::setStandard(std::make_shared<platform::FileUserDefaults>());
    foundation::BundleInfo::setMainBundle(std::make_shared<const foundation::BundleInfo>(foundation::PlistDictionary{
        {"CFBundleName", foundation::PlistValue(QCoreApplication::applicationName().toStdString())},
        {"CFBundleShortVersionString", foundation::PlistValue(QCoreApplication::applicationVersion().toStdString())},
        {"CFBundleVersion", foundation::PlistValue(QCoreApplication::applicationVersion().toStdString())},
    }));
    auto paths = std::make_shared<const platform::PathsGenerator>(platform::LinuxUserFolders{});
    platform::PathsGenerator::setInstance(paths);
    platform::MacOSVersion::setInstance(
        std::make_shared<const platform::MacOSVersion>(std::nullopt, platform::LinuxSystemVersion::read()));
    platform::QtTextService::installAsShared();
    filetree::DiskAccessRestoreManager::setShared(std::make_shared<filetree::DiskAccessRestoreManager>(
        foundation::UserDefaults::standard(), paths->getHomeDirectory(),
        std::make_shared<const platform::PosixFolderAccessProbe>(), mainQueue));
    // Photo dates: the scanned tree reads them through this reader, once per photo.
    filetree::PhotoDateReader::install(std::make_shared<const categories::PhotoDateReaderImpl>(
        std::make_shared<const platform::PosixFileContentReader>()));
}

}  // namespace tdl::app
