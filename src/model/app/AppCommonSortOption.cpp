#include "model/app/AppCommonSortOption.h"

#include "foundation/PlistSavable.h"

namespace tdl::model {

AppCommonSortOption loadAppCommonSortOption(const std::string& key, const foundation::UserDefaults& defaults)
{
    const auto stored = defaults.objectForKey(key);
    if (!stored)
        return AppCommonSortOption::sizeDescending;
    const auto number = foundation::PlistSavable<std::int64_t>::fromPlist(*stored);
    if (!number)
        return AppCommonSortOption::sizeDescending;
    return appCommonSortOptionFromRawValue(*number).value_or(AppCommonSortOption::sizeDescending);
}

AppCommonSortOption loadAppCommonSortOption(const std::string& key)
{
    return loadAppCommonSortOption(key, *foundation::UserDefaults::standard());
}

void saveAppCommonSortOption(AppCommonSortOption option, const std::string& key, foundation::UserDefaults& defaults)
{
    defaults.setObject(key, foundation::PlistValue(static_cast<std::int64_t>(option)));
}

void saveAppCommonSortOption(AppCommonSortOption option, const std::string& key)
{
    saveAppCommonSortOption(option, key, *foundation::UserDefaults::standard());
}

}  // namespace tdl::model
