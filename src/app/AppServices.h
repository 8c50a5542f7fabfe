#pragma once

#include "foundation/Executor.h"

#include <memory>

namespace tdl::app {

// Installs the process-wide services the lower layers look up: the settings
// file, the application's bundle information, the user folders, the system
// version, the text service and the folder grants. Call once, on the GUI
// thread, before any model object is made; `mainQueue` is the Qt main queue.
void installAppServices(const std::shared_ptr<foundation::SerialExecutor>& mainQueue);

}  // namespace tdl::app
