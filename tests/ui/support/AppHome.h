#pragma once

#include "support/TempDir.h"

#include <QProcessEnvironment>

#include <string>
#include <string_view>

namespace tdl::uitest {

// A home folder for one run of the application in its own process (HOME, with
// XDG_DATA_HOME in it, so the home's Trash is on its device) beside the
// application's own folders for settings, caches and the runtime, which a
// listing of the home leaves out.
struct AppHome {
    explicit AppHome(std::string_view prefix);

    testsupport::TempDir root;
    std::string home, data, config, cache, runtime;

    // The system environment with the XDG folders and HOME pointing here, and
    // without the caller's session bus, display or Qt platform.
    QProcessEnvironment environment() const;
};

}  // namespace tdl::uitest
