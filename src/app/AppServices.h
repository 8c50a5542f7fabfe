#pragma once

#include "platform/api/PlatformServices.h"

namespace tdl::app {

// Makes the application's platform services (the Linux ones over Qt's text
// service and user folders, the settings file) and installs the few
// process-wide objects: the services deep in the tree reaches without being
// handed them (file attributes, volume info, the settings store) and the
// application's bundle information. Call once, on the GUI thread, after the
// QApplication is made and before any other thread runs.
platform::PlatformServices installAppServices();

}  // namespace tdl::app
