#pragma once

#include <optional>
#include <string>

namespace tdl::removal {

// How a run removes its items; the remove sheet stores the user's choice.
enum class RemoveMode : int {
    toTrash = 0,
    permanently = 1,
};

// 0 and 1 only.
inline std::optional<RemoveMode> removeModeFromRawValue(int raw)
{
    if (raw == 0)
        return RemoveMode::toTrash;
    if (raw == 1)
        return RemoveMode::permanently;
    return std::nullopt;
}

// What the desktops call the Trash folder.
inline std::string trashDisplayName()
{
    return "Trash";
}

inline std::string removeModeTitle(RemoveMode mode)
{
    return mode == RemoveMode::toTrash ? "Move to " + trashDisplayName() : "Delete Permanently";
}

}  // namespace tdl::removal
