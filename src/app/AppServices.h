#pragma once

#include "platform/api/PlatformServices.h"

namespace tdl::app {

// Makes the application's platform services (the Linux ones over Qt's text
// service and user folders, the settings file), installs the process-wide
// objects from them (assembly::installProcessWideServices) and the desktop's
// file manager for the lists. Call once, on the GUI thread, after the
// QApplication is made and before any other thread runs.
// `userFolders` replaces the account's folders when given.
platform::PlatformServices installAppServices(const platform::UserFolders* userFolders = nullptr);

}  // namespace tdl::app
