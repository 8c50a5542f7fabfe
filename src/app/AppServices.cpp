#include "app/AppServices.h"

#include "assembly/ProcessWideServices.h"
#include "platform/linux/FileSettingsStore.h"
#include "platform/linux/LinuxPlatformServices.h"
#include "platform/linux/qt/FreedesktopFileManager.h"
#include "platform/linux/qt/LinuxUserFolders.h"
#include "platform/linux/qt/QtMimeTypeService.h"
#include "platform/linux/qt/QtTextService.h"

#include "ui/views/filemanager/FileManagerActions.h"
#include "ui/views/text/NoticeBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>

namespace tdl::app {

platform::PlatformServices installAppServices(const platform::UserFolders* userFolders)
{
    const platform::LinuxUserFolders accountFolders;
    auto services = platform::makeLinuxPlatformServices(
        std::make_shared<const platform::QtTextService>(), std::make_shared<const platform::QtMimeTypeService>(),
        userFolders ? *userFolders : accountFolders, std::make_shared<platform::FileSettingsStore>());
    // The grant-access texts have no translations yet: the English ones.
    assembly::installProcessWideServices(
        services,
        {QCoreApplication::applicationName().toStdString(), QCoreApplication::applicationVersion().toStdString(), {}});
    // Reveal and properties of listed files: the desktop's file manager over
    // D-Bus, else the folder that holds the file.
    ui::FileManagerActions::setService(std::make_shared<platform::FreedesktopFileManager>(
        std::make_shared<platform::SessionFileManager1Bus>(),
        [](const QUrl& folder) { return QDesktopServices::openUrl(folder); },
        // Over the window the user acted in.
        [](const QString& message) { ui::NoticeBox::show(QApplication::activeWindow(), message); }));
    return services;
}

}  // namespace tdl::app
