#pragma once
#include "foundation/SettingsStore.h"
#include <optional>

namespace tdl::removal {

// How the remove sheet arranges the rows: a folder tree, one level of
// folders, or the plain list. Stored under "viewMode".
enum class RemoveListView : int {
    outline = 0,
    folders = 1,
    plane = 2,
};

inline std::optional<RemoveListView> removeListViewFromRawValue(std::int64_t raw)
{
    if (raw < 0 || raw > 2)
        return std::nullopt;
    return static_cast<RemoveListView>(raw);
}

inline constexpr const char* kRemoveListViewKey = "viewMode";

// Nothing stored reads as the outline; any other value than 0 to 2 as the plain list.
inline RemoveListView loadRemoveListView(const foundation::SettingsStore& defaults)
{
    const auto stored = defaults.objectForKey(kRemoveListViewKey);
    if (!stored)
        return RemoveListView::outline;
    const auto* number = std::get_if<std::int64_t>(&stored->value);
    if (!number)
        return RemoveListView::plane;
    return removeListViewFromRawValue(*number).value_or(RemoveListView::plane);
}

inline void saveRemoveListView(RemoveListView view, foundation::SettingsStore& defaults)
{
    defaults.setObject(kRemoveListViewKey, foundation::StoredValue(static_cast<std::int64_t>(view)));
}

}  // namespace tdl::removal
