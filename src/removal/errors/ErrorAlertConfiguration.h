#pragma once

#include "model/app/AppError.h"

#include <optional>
#include <string>

namespace tdl::removal {

// The words for one failure.
struct ErrorAlertConfiguration {
    std::string title;
    std::string message;
    // The name of the reason's weight ("FileLocked").
    std::string kind;
    // Always empty: there is no help site.
    std::optional<model::Url> helpURL;
};

}  // namespace tdl::removal
