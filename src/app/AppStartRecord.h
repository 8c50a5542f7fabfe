#pragma once

#include "foundation/UserDefaults.h"

#include <string>

namespace tdl::app {

// Notes under "StartByBuild" (a dictionary from build to true) that this
// build has run. A value of another type is replaced; entries are never
// removed. Nothing reads the record.
void registerAppStart(foundation::UserDefaults& defaults, const std::string& build);

}  // namespace tdl::app
