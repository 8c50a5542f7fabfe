#pragma once

#include "platform/api/FileManagerService.h"

#include <QUrl>

#include <memory>
#include <string>

namespace tdl::ui {

// "Show in File Manager" and "Properties" of any listed file, handed to the desktop's
// file manager through the installed service (the application installs the
// D-Bus one at start; tests install a fake). Without a service nothing
// happens. Main thread; nothing is reported back.
class FileManagerActions {
public:
    FileManagerActions() = delete;

    static void setService(std::shared_ptr<platform::FileManagerService> service);
    static const std::shared_ptr<platform::FileManagerService>& service();

    static void revealInFileManager(const QUrl& url);
    static void revealInFileManager(const std::string& path);
    static void showInfo(const QUrl& url);
    static void showInfo(const std::string& path);
};

}  // namespace tdl::ui
