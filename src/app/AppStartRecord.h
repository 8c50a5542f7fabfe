#pragma once

#include "foundation/SettingsStore.h"

#include <string>

namespace tdl::app {

// Notes under "StartByBuild" (a dictionary from build to true) that this
// build has run. A value of another type is replaced; entries are never
// removed. Nothing reads the record.
void registerAppStart(foundation::SettingsStore& defaults, const std::string& build);

}  // namespace tdl::app
