/*
 * Builds small groups of paths, lets a separator rank them and compares what it picks with the
 * expected paths. File names are compared first; ties move the comparison up to the parent
 * folders, while names with different cores are never ranked against one another. The manager's
 * always and never folders can overrule the names. The separator takes the fixture's items when
 * built, and its result can be read only after separateItemsUsingManager has run.
 */
#include "autoselection/names/AutoSelectGroupSeparator.h"

#include "AutoselectionTestSupport.h"

#include <gtest/gtest.h>

namespace tdl::autoselection {
namespace {

using testing::Fixture;
using testing::makeManager;

// The picked paths are compared as a vector, so their order counts as well as their content. An
// empty list means that the separator ran and picked nothing.
struct Case {
    std::string title;
    std::vector<std::string> paths;
    std::vector<std::string> picked;
};

TEST(AutoSelectGroupSeparatorTest, PicksTheFilesWhoseNamesRankAsCopies)
{
    // In the copy-number case both names share the core "img" with one tag each, so the numbers 3
    // and 2 decide and IMG-2.jpg stays. "report - Copy" strips to "report -", dash included, which
    // is why it does not meet "report".
    const std::vector<Case> cases = {
        {"different names", {"/home/ann/a.txt", "/home/ann/b.txt"}, {}},
        {"copies of report",
         {"/home/ann/report.pdf", "/home/ann/report copy.pdf", "/home/ann/report copy 2.pdf"},
         {"/home/ann/report copy.pdf", "/home/ann/report copy 2.pdf"}},
        {"the original listed last",
         {"/home/ann/Copy of report.pdf", "/home/ann/report (2).pdf", "/home/ann/report.pdf"},
         {"/home/ann/Copy of report.pdf", "/home/ann/report (2).pdf"}},
        {"copy numbers only: the lowest number stays",
         {"/home/ann/x/IMG-3.jpg", "/home/ann/y/IMG-2.jpg"},
         {"/home/ann/x/IMG-3.jpg"}},
        {"buckets apart: 'report - Copy' is no copy of 'report'",
         {"/home/ann/report.pdf", "/home/ann/report - Copy.pdf"},
         {}},
        {"a tie at level 1 broken by the folders' names",
         {"/home/ann/Trip copy/photo.jpg", "/home/ann/Trip/photo.jpg"},
         {"/home/ann/Trip copy/photo.jpg"}},
        {"ties up to the grandparents, then different buckets",
         {"/home/ann/A/X/photo.jpg", "/home/ann/B/X/photo.jpg"},
         {}},
        {"equal names in equal folders: nothing picked", {"/home/ann/p/q/photo.jpg", "/home/bob/p/q/photo.jpg"}, {}},
        {"the always folder picks even the original",
         {"/home/ann/Downloads/report.pdf", "/home/ann/Documents/report copy.pdf"},
         {"/home/ann/Downloads/report.pdf"}},
        {"every file in the always folder: the names decide",
         {"/home/ann/Downloads/report copy.pdf", "/home/ann/Downloads/report.pdf"},
         {"/home/ann/Downloads/report copy.pdf"}},
        {"a copy in a never folder is not picked",
         {"/home/ann/report.pdf", "/home/ann/Music/iTunes/report copy.pdf"},
         {}},
        {"a 'Downloads Archive' sibling is no always folder",
         {"/home/ann/Downloads Archive/report.pdf", "/home/ann/Documents/report copy.pdf"},
         {"/home/ann/Documents/report copy.pdf"}},
    };
    const auto manager = makeManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // A new fixture for each case keeps the paths of one case out of the next; the manager is
        // shared by them all.
        Fixture fixture;
        for (const std::string& path : c.paths)
            fixture.add(path);
        AutoSelectGroupSeparator separator(fixture.items());
        // No result yet is distinct from an empty result: the getter tests false before the
        // separation and true after it, even for cases that pick nothing. The ASSERT below must
        // stop the test on failure, because the loop dereferences the result.
        EXPECT_FALSE(separator.getItemsForSelect());
        separator.separateItemsUsingManager(*manager);
        ASSERT_TRUE(separator.getItemsForSelect());
        std::vector<std::string> picked;
        for (const auto& item : *separator.getItemsForSelect())
            picked.push_back(item->getFileItemPath());
        EXPECT_EQ(picked, c.picked);
    }
}

TEST(AutoSelectGroupSeparatorTest, FilesOfOneFolderTakePartOnceAboveTheirOwnLevel)
{
    // All three tie on their names (one tag each). At level 2 the two files
    // in "Trip copy" stand as one, the last of them, which loses to "Trip";
    // the other takes no further part and stays.
    Fixture fixture;
    // The order of the first two adds matters. "Copy of photo.jpg" comes last within "Trip copy",
    // so it stands for that folder; swapping the two would change the expected pick.
    fixture.add("/home/ann/Trip copy/photo copy.jpg");
    fixture.add("/home/ann/Trip copy/Copy of photo.jpg");
    fixture.add("/home/ann/Trip/photo copy.jpg");
    const auto manager = makeManager();
    AutoSelectGroupSeparator separator(fixture.items());
    separator.separateItemsUsingManager(*manager);
    std::vector<std::string> picked;
    for (const auto& item : *separator.getItemsForSelect())
        picked.push_back(item->getFileItemPath());
    EXPECT_EQ(picked, std::vector<std::string>{"/home/ann/Trip copy/Copy of photo.jpg"});
}

TEST(AutoSelectGroupSeparatorTest, DeepTreesAreRankedWithoutRecursion)
{
    std::string a = "/r/a";
    std::string b = "/r/b";
    // The file names and 3000 folders named "d" tie, so the ranking has to climb through all of
    // them before it meets "a" and "b". Those cores differ, so nothing is picked.
    for (int i = 0; i < 3000; ++i) {
        a += "/d";
        b += "/d";
    }
    Fixture fixture;
    fixture.add(a + "/photo.jpg");
    fixture.add(b + "/photo.jpg");
    const auto manager = makeManager();
    AutoSelectGroupSeparator separator(fixture.items());
    separator.separateItemsUsingManager(*manager);
    EXPECT_TRUE(separator.getItemsForSelect()->empty());
}

}  // namespace
}  // namespace tdl::autoselection
