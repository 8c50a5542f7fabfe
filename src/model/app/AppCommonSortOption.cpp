/*
 * Keeps a list's sort order in a settings store as a plain integer; the overloads without a store
 * argument use the process-wide one.
 */
#include "model/app/AppCommonSortOption.h"

#include "foundation/StoredValueConversion.h"

namespace tdl::model {

AppCommonSortOption loadAppCommonSortOption(const std::string& key, const foundation::SettingsStore& defaults)
{
    const auto stored = defaults.objectForKey(key);
    if (!stored)
        return AppCommonSortOption::sizeDescending;
    // The conversion is exact: a stored 2.0 reads as 2 and gives nameAscending, true reads as 1
    // and gives sizeAscending, while 2.5 or a string gives nothing.
    const auto number = foundation::StoredValueConversion<std::int64_t>::fromStored(*stored);
    if (!number)
        return AppCommonSortOption::sizeDescending;
    return appCommonSortOptionFromRawValue(*number).value_or(AppCommonSortOption::sizeDescending);
}

AppCommonSortOption loadAppCommonSortOption(const std::string& key)
{
    return loadAppCommonSortOption(key, *foundation::SettingsStore::standard());
}

void saveAppCommonSortOption(AppCommonSortOption option, const std::string& key, foundation::SettingsStore& defaults)
{
    defaults.setObject(key, foundation::StoredValue(static_cast<std::int64_t>(option)));
}

void saveAppCommonSortOption(AppCommonSortOption option, const std::string& key)
{
    saveAppCommonSortOption(option, key, *foundation::SettingsStore::standard());
}

}  // namespace tdl::model
