#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace tdl::model {

// A link, kept apart from plain text so a reader of an error's user info can
// tell a help link from a message.
struct Url {
    std::string text;
    bool operator==(const Url&) const = default;
};

// An error value of the application: a domain, a code and a user-info
// dictionary with string keys. Made by AppErrors::makeError.
struct AppError {
    using UserInfoValue = std::variant<std::string, Url>;

    // The user-info key of the message shown to the user.
    static constexpr const char* localizedDescriptionKey = "NSLocalizedDescription";

    std::string domain;
    int code = 0;
    std::map<std::string, UserInfoValue> userInfo;

    // The message, when the user info holds one.
    std::optional<std::string> localizedDescription() const;
    // The help link, when the user info holds one.
    std::optional<Url> helpURL() const;

    bool operator==(const AppError&) const = default;
};

}  // namespace tdl::model
