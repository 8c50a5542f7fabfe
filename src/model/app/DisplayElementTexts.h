#pragma once

// The texts of each category, in one place for the model (its progress texts)
// and for the windows (sidebar, settings, empty states). Plain UTF-8, no
// translation applied here.

#include "model/app/DisplayElement.h"

#include <string>
#include <string_view>

namespace tdl::model {

// The category's name: "Largest Files", "Downloads", ...
std::string_view title(DisplayElement element);
// The name of its files inside sentences: "Large Files", "Download Files", ...
std::string_view filesTitle(DisplayElement element);
// The second line under the name: "Find and delete large files", ...
std::string_view subtitle(DisplayElement element);
// "Searching for " and the name in lower case: "Searching for largest files".
std::string searchingTitle(DisplayElement element);

}  // namespace tdl::model
