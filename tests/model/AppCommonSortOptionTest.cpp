#include "model/app/AppCommonSortOption.h"

#include "foundation/MemoryUserDefaults.h"

#include <gtest/gtest.h>

using tdl::foundation::MemoryUserDefaults;
using tdl::foundation::PlistValue;
using tdl::model::AppCommonSortOption;

TEST(AppCommonSortOptionTest, StoredValuesLoadThroughTheTable)
{
    struct Row {
        std::optional<PlistValue> stored;
        AppCommonSortOption expected;
    };
    const Row rows[] = {
        {std::nullopt, AppCommonSortOption::sizeDescending},    {PlistValue(0), AppCommonSortOption::sizeDescending},
        {PlistValue(1), AppCommonSortOption::sizeAscending},    {PlistValue(2), AppCommonSortOption::nameAscending},
        {PlistValue(3), AppCommonSortOption::nameDescending},   {PlistValue(4), AppCommonSortOption::dateDescenting},
        {PlistValue(5), AppCommonSortOption::dateAscending},    {PlistValue(6), AppCommonSortOption::kind},
        {PlistValue(7), AppCommonSortOption::sizeDescending},   {PlistValue(255), AppCommonSortOption::sizeDescending},
        {PlistValue(-1), AppCommonSortOption::sizeDescending},  {PlistValue(5.0), AppCommonSortOption::dateAscending},
        {PlistValue(2.5), AppCommonSortOption::sizeDescending}, {PlistValue("3"), AppCommonSortOption::sizeDescending},
    };
    for (const auto& row : rows) {
        MemoryUserDefaults defaults;
        if (row.stored)
            defaults.setObject("BiggestModel", *row.stored);
        EXPECT_EQ(tdl::model::loadAppCommonSortOption("BiggestModel", defaults), row.expected);
    }
}

TEST(AppCommonSortOptionTest, SaveStoresTheNumberWithoutSynchronising)
{
    MemoryUserDefaults defaults;
    for (auto option : tdl::model::allAppCommonSortOptions) {
        tdl::model::saveAppCommonSortOption(option, "DuplicatesModel", defaults);
        EXPECT_EQ(defaults.objectForKey("DuplicatesModel"), PlistValue(static_cast<std::int64_t>(option)));
        EXPECT_EQ(tdl::model::loadAppCommonSortOption("DuplicatesModel", defaults), option);
    }
    EXPECT_EQ(defaults.synchronizeCount(), 0);
    EXPECT_FALSE(tdl::model::appCommonSortOptionFromRawValue(7));
}
