#pragma once

#include "foundation/SettingsStore.h"

#include <array>
#include <optional>
#include <string>

namespace tdl::model {

// The sort orders of a file list; the numbers are stored in the settings.
enum class AppCommonSortOption : int {
    sizeDescending = 0,
    sizeAscending = 1,
    nameAscending = 2,
    nameDescending = 3,
    dateDescending = 4,
    dateAscending = 5,
    kind = 6,
};

inline constexpr std::array<AppCommonSortOption, 7> allAppCommonSortOptions = {
    AppCommonSortOption::sizeDescending, AppCommonSortOption::sizeAscending,  AppCommonSortOption::nameAscending,
    AppCommonSortOption::nameDescending, AppCommonSortOption::dateDescending, AppCommonSortOption::dateAscending,
    AppCommonSortOption::kind,
};

// The option with that number; nothing for a negative number or one above 6.
constexpr std::optional<AppCommonSortOption> appCommonSortOptionFromRawValue(std::int64_t raw)
{
    if (raw >= 0 && raw <= 6)
        return static_cast<AppCommonSortOption>(raw);
    return std::nullopt;
}

// The option stored under `key`; sizeDescending for a missing entry, one that
// is not a whole number, and any number outside 0 to 6.
AppCommonSortOption loadAppCommonSortOption(const std::string& key, const foundation::SettingsStore& defaults);
AppCommonSortOption loadAppCommonSortOption(const std::string& key);

// Stores the option's number under `key`, without synchronising the store.
void saveAppCommonSortOption(AppCommonSortOption option, const std::string& key, foundation::SettingsStore& defaults);
void saveAppCommonSortOption(AppCommonSortOption option, const std::string& key);

}  // namespace tdl::model
