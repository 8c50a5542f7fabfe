/*
 * Builds error values and reads their user info back by key, answering nothing when the key is
 * absent or holds the variant's other alternative.
 */
#include "model/app/AppErrors.h"

namespace tdl::model {

std::optional<std::string> AppError::localizedDescription() const
{
    const auto it = userInfo.find(localizedDescriptionKey);
    if (it == userInfo.end())
        return std::nullopt;
    if (const auto* text = std::get_if<std::string>(&it->second))
        return *text;
    return std::nullopt;
}

std::optional<Url> AppError::helpURL() const
{
    const auto it = userInfo.find(AppErrors::helpURLKey);
    if (it == userInfo.end())
        return std::nullopt;
    if (const auto* url = std::get_if<Url>(&it->second))
        return *url;
    return std::nullopt;
}

AppError AppErrors::makeError(int code, std::optional<std::string> message, std::optional<Url> helpURL)
{
    AppError error;
    error.domain = domain;
    error.code = code;
    // An absent message makes no entry while an empty one does, so localizedDescription() can tell
    // the two apart.
    if (message)
        error.userInfo.emplace(AppError::localizedDescriptionKey, std::move(*message));
    if (helpURL)
        error.userInfo.emplace(helpURLKey, std::move(*helpURL));
    return error;
}

}  // namespace tdl::model
