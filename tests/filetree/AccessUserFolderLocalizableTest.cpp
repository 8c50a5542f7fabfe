/*
 * Checks that the text getters return their built-in English when no translation is found and the
 * looked-up string when one is. Both tests walk one table of getters, keys and English texts. The
 * lookup is static state shared by the tests, so each sets the one it needs before reading a text.
 */
#include "filetree/access/AccessUserFolderLocalizable.h"

#include <gtest/gtest.h>

using tdl::filetree::AccessUserFolderLocalizable;

namespace {

struct Row {
    std::string (*text)();
    const char* key;
    const char* english;
};

// clickConfirmMessageLink has no row here; each test checks it separately, and its default is only
// required to be non-empty.
const Row kRows[] = {
    {&AccessUserFolderLocalizable::grantAccessToFolder, "GrantAccessToFolder", "Grant Access to <b>Home</b> Folder"},
    {&AccessUserFolderLocalizable::confirmLabel, "ConfirmLabel", "Confirm"},
    {&AccessUserFolderLocalizable::clickConfirmMessage, "ClickConfirmMessage",
     "Click <b>Confirm</b> to choose your Home folder.\nOr just drag and drop the Home folder to the window.\n<a>What "
     "is the "
     "Home folder</a>"},
    {&AccessUserFolderLocalizable::confirmButton, "ConfirmButton", "Confirm"},
    {&AccessUserFolderLocalizable::wrongPathSelectedAlertMessageText, "WrongPathSelectedAlertMessageText",
     "Please grant access to the Home folder"},
    {&AccessUserFolderLocalizable::wrongPathSelectedAlertDefaultButton, "WrongPathSelectedAlertDefaultButton", "OK"},
    {&AccessUserFolderLocalizable::wrongPathSelectedAlertInformativeText, "WrongPathSelectedAlertInformativeText",
     "Select the Home folder and press the Confirm button."},
    {&AccessUserFolderLocalizable::openPanelMessage, "OpenPanelMessage",
     "Press the Confirm button to grant access to the Home folder"},
    {&AccessUserFolderLocalizable::openPanelConfirmButton, "OpenPanelConfirmButton", "Confirm"},
    {&AccessUserFolderLocalizable::chooseFolderToScanMessage, "ChooseFolderToScanMessage",
     "Choose folders you would like to scan"},
    {&AccessUserFolderLocalizable::chooseFolderToScanConfirmButton, "ChooseFolderToScanConfirmButton", "Choose folder"},
};

}  // namespace

TEST(AccessUserFolderLocalizableTest, EnglishDefaultsWithoutATable)
{
    AccessUserFolderLocalizable::setLookup({});
    for (const auto& row : kRows)
        EXPECT_EQ(row.text(), row.english) << row.key;
    EXPECT_FALSE(AccessUserFolderLocalizable::clickConfirmMessageLink().empty());
}

TEST(AccessUserFolderLocalizableTest, TranslationsAreLookedUpByKeyInTheTable)
{
    std::vector<std::string> tables;
    AccessUserFolderLocalizable::setLookup(
        [&](std::string_view table, std::string_view key) -> std::optional<std::string> {
            tables.emplace_back(table);
            // One absent key shows that the fallback works per key: ConfirmButton gives "Confirm",
            // while ConfirmLabel, with the same English, gives "[ConfirmLabel]".
            if (key == "ConfirmButton")
                return std::nullopt;  // missing from the table
            return "[" + std::string(key) + "]";
        });
    for (const auto& row : kRows) {
        const std::string expected =
            std::string(row.key) == "ConfirmButton" ? row.english : "[" + std::string(row.key) + "]";
        EXPECT_EQ(row.text(), expected) << row.key;
    }
    EXPECT_EQ(AccessUserFolderLocalizable::clickConfirmMessageLink(), "[ClickConfirmMessageLink]");
    // This loop would pass on an empty list, but the bracketed texts expected above can come only
    // from the lambda, which records the table on each call.
    for (const auto& table : tables)
        EXPECT_EQ(table, "AccessUserFolderLocalizable");
    // The lambda holds a reference to the local tables, so it must not stay installed after the
    // test returns. EXPECT checks don't leave the test on failure, so this line is still reached.
    AccessUserFolderLocalizable::setLookup({});
}
