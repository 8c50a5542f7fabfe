#pragma once

#include "model/app/AppError.h"

#include <optional>
#include <string>

namespace tdl::model {

// The factory of the application's own errors.
class AppErrors {
public:
    static constexpr const char* domain = "com.brennix";
    // The user-info key under which the help link is kept.
    static constexpr const char* helpURLKey = "brennix:HelpURL";
    // The code the removal gives to every failed item.
    static constexpr int removalFailureCode = 4340;

    // An error of the domain "com.brennix" with `code`; the message and the
    // help link enter the user info only when given.
    static AppError makeError(int code, std::optional<std::string> message, std::optional<Url> helpURL);
};

}  // namespace tdl::model
