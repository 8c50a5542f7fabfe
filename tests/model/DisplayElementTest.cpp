/*
 * Pins the number, list position and settings key of the display elements, and the numbers of the
 * selection filter options. Position and number are separate: installerPackages is third in the
 * list, index 2, but has number 5. A change to one of these values shows up here as a failed
 * check.
 */
#include "model/app/DisplayElement.h"
#include "model/app/SelectionFilterOption.h"

#include <gtest/gtest.h>

#include <set>

using tdl::model::DisplayElement;

TEST(DisplayElementTest, TableOfCasesNumbersAndKeys)
{
    struct Row {
        DisplayElement element;
        int raw;
        const char* key;
    };
    // Declaration order, which differs from the numbers.
    const Row rows[] = {
        {DisplayElement::biggestFiles, 0, "biggestFilesKey"},
        {DisplayElement::downloads, 1, "downloadsKey"},
        {DisplayElement::installerPackages, 5, "installerPackagesKey"},
        {DisplayElement::screenshots, 4, "screenshotsKey"},
        {DisplayElement::duplicateFiles, 2, "duplicateFilesKey"},
        {DisplayElement::sameNameFiles, 3, "sameNameFileskey"},
        {DisplayElement::photosessions, 6, "photosessionsKey"},
    };
    // An assert, not an expect: the loop indexes allDisplayElements by the number of rows and
    // would read past the end of a shorter list.
    ASSERT_EQ(tdl::model::allDisplayElements.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(tdl::model::allDisplayElements[i], rows[i].element) << i;
        EXPECT_EQ(tdl::model::declarationIndex(rows[i].element), i);
        EXPECT_EQ(tdl::model::rawValue(rows[i].element), rows[i].raw);
        EXPECT_EQ(tdl::model::displayElementFromRawValue(rows[i].raw), rows[i].element);
        EXPECT_EQ(tdl::model::settingsStoreKey(rows[i].element), rows[i].key);
    }
}

TEST(DisplayElementTest, NumbersOutsideTheTableGiveNothing)
{
    EXPECT_EQ(tdl::model::displayElementFromRawValue(2), DisplayElement::duplicateFiles);
    // -1 and 7 lie just outside the used numbers 0 to 6; they give an empty result, not a default
    // element.
    for (int raw : {-1, 7, 255})
        EXPECT_FALSE(tdl::model::displayElementFromRawValue(raw)) << raw;
}

TEST(DisplayElementTest, SelectionFilterOptionNumbers)
{
    using tdl::model::SelectionFilterOption;
    EXPECT_EQ(tdl::model::selectionFilterOptionFromRawValue(0), SelectionFilterOption::all);
    EXPECT_EQ(tdl::model::selectionFilterOptionFromRawValue(1), SelectionFilterOption::selected);
    EXPECT_FALSE(tdl::model::selectionFilterOptionFromRawValue(2));
    EXPECT_FALSE(tdl::model::selectionFilterOptionFromRawValue(-1));
}
