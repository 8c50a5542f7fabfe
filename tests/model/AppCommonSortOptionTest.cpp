/*
 * Checks how a sort option is kept in a settings store under a model's key: it is saved as its
 * number, and loading turns whatever is stored back into an option, with sizeDescending as the
 * fallback.
 */
#include "model/app/AppCommonSortOption.h"

#include "foundation/MemorySettingsStore.h"
#include "support/CountingSettingsStore.h"

#include <gtest/gtest.h>

using tdl::foundation::MemorySettingsStore;
using tdl::foundation::StoredValue;
using tdl::model::AppCommonSortOption;

TEST(AppCommonSortOptionTest, StoredValuesLoadThroughTheTable)
{
    struct Row {
        std::optional<StoredValue> stored;
        AppCommonSortOption expected;
    };
    // The numbers 0 to 6 are the options. A missing key, a number outside that range, a fraction
    // or a text falls back to sizeDescending. 5.0 counts as 5 because it is whole; the text "3" is
    // not parsed.
    const Row rows[] = {
        {std::nullopt, AppCommonSortOption::sizeDescending},
        {StoredValue(0), AppCommonSortOption::sizeDescending},
        {StoredValue(1), AppCommonSortOption::sizeAscending},
        {StoredValue(2), AppCommonSortOption::nameAscending},
        {StoredValue(3), AppCommonSortOption::nameDescending},
        {StoredValue(4), AppCommonSortOption::dateDescending},
        {StoredValue(5), AppCommonSortOption::dateAscending},
        {StoredValue(6), AppCommonSortOption::kind},
        {StoredValue(7), AppCommonSortOption::sizeDescending},
        {StoredValue(255), AppCommonSortOption::sizeDescending},
        {StoredValue(-1), AppCommonSortOption::sizeDescending},
        {StoredValue(5.0), AppCommonSortOption::dateAscending},
        {StoredValue(2.5), AppCommonSortOption::sizeDescending},
        {StoredValue("3"), AppCommonSortOption::sizeDescending},
    };
    for (const auto& row : rows) {
        MemorySettingsStore defaults;
        if (row.stored)
            defaults.setObject("BiggestModel", *row.stored);
        EXPECT_EQ(tdl::model::loadAppCommonSortOption("BiggestModel", defaults), row.expected);
    }
}

TEST(AppCommonSortOptionTest, SaveStoresTheNumberWithoutSynchronising)
{
    tdl::testsupport::CountingSettingsStore defaults;
    for (auto option : tdl::model::allAppCommonSortOptions) {
        tdl::model::saveAppCommonSortOption(option, "DuplicatesModel", defaults);
        EXPECT_EQ(defaults.objectForKey("DuplicatesModel"), StoredValue(static_cast<std::int64_t>(option)));
        EXPECT_EQ(tdl::model::loadAppCommonSortOption("DuplicatesModel", defaults), option);
    }
    // Saving leaves synchronising to the caller, so a loop over all options costs no
    // synchronisation.
    EXPECT_EQ(defaults.synchronizeCount(), 0);
    // 7 is the first number after kind. The raw conversion reports no option here; the fallback to
    // sizeDescending belongs to loading.
    EXPECT_FALSE(tdl::model::appCommonSortOptionFromRawValue(7));
}
