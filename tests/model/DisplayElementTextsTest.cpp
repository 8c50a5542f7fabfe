/*
 * Checks the four texts of the display elements against a table written out by hand. Each row is
 * looked up by its element, so the order of the rows does not matter, and the texts are compared
 * letter for letter.
 */
#include "model/app/DisplayElementTexts.h"

#include <gtest/gtest.h>

using tdl::model::DisplayElement;

TEST(DisplayElementTextsTest, EveryCategoryHasItsTexts)
{
    struct Row {
        DisplayElement element;
        const char* title;
        const char* filesTitle;
        const char* subtitle;
        const char* searching;
    };
    const Row rows[] = {
        {DisplayElement::biggestFiles, "Largest Files", "Large Files", "Find and delete large files",
         "Searching for largest files"},
        {DisplayElement::downloads, "Downloads", "Download Files", "Delete unneeded downloads",
         "Searching for downloads"},
        {DisplayElement::installerPackages, "Installer Packages", "Installer Packages", "Delete installation files",
         "Searching for installer packages"},
        {DisplayElement::screenshots, "Screenshots", "Screenshot Files", "Delete screen capture files",
         "Searching for screenshots"},
        {DisplayElement::duplicateFiles, "Duplicate Files", "Duplicate Files", "Delete duplicate files",
         "Searching for duplicate files"},
        {DisplayElement::sameNameFiles, "Same Name Files", "Same Name Files", "Find files with similar names",
         "Searching for same name files"},
        {DisplayElement::photosessions, "Photo Series", "Photo Series Files", "Delete unneeded similar photos",
         "Searching for photo series"},
    };
    // A new display element makes the counts differ and stops the test until it gets a row.
    ASSERT_EQ(std::size(rows), tdl::model::allDisplayElements.size());
    for (const auto& row : rows) {
        // Adds the row's title to a failure message, since the same four checks run for each row.
        SCOPED_TRACE(row.title);
        EXPECT_EQ(tdl::model::title(row.element), row.title);
        // Title and files title may differ, as in "Largest Files" and "Large Files", or be the
        // same, as for installerPackages.
        EXPECT_EQ(tdl::model::filesTitle(row.element), row.filesTitle);
        EXPECT_EQ(tdl::model::subtitle(row.element), row.subtitle);
        // From the name, not from the files title: "largest files", not "large files".
        EXPECT_EQ(tdl::model::searchingTitle(row.element), row.searching);
    }
}
