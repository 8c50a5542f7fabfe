#pragma once

#include <array>
#include <optional>

namespace tdl::model {

// Whether a category's list shows every file or only the selected ones.
enum class SelectionFilterOption : int {
    all = 0,
    selected = 1,
};

inline constexpr std::array<SelectionFilterOption, 2> allSelectionFilterOptions = {SelectionFilterOption::all,
                                                                                   SelectionFilterOption::selected};

// The option with that number; nothing for any other number.
constexpr std::optional<SelectionFilterOption> selectionFilterOptionFromRawValue(int raw)
{
    if (raw == 0 || raw == 1)
        return static_cast<SelectionFilterOption>(raw);
    return std::nullopt;
}

}  // namespace tdl::model
