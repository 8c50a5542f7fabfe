/*
 * Checks how a manager turns the user's folders into always and never lists, and how a path's
 * place in those folders decides its choice. The two static helpers behind prefix matching are
 * also tested alone, on hand-made lists: one finds the length of a containing folder, the other
 * normalises and sorts a list.
 */
#include "autoselection/engine/AutoSelectManager.h"

#include "AutoselectionTestSupport.h"

#include <gtest/gtest.h>

namespace tdl::autoselection {
namespace {

using testing::makeManager;

TEST(AutoSelectManagerTest, FolderListsComeFromTheUsersFolders)
{
    const auto manager = makeManager();
    EXPECT_EQ(manager->alwaysSelectPaths(), std::vector<std::string>{"/home/ann/Downloads"});
    EXPECT_EQ(manager->neverSelectPaths(),
              (std::vector<std::string>{"/home/ann/Movies/iMovie Events", "/home/ann/Movies/iMovie Projects",
                                        "/home/ann/Music/iTunes"}));
}

TEST(AutoSelectManagerTest, ChoiceOfAPathFollowsTheFolderItLiesIn)
{
    // A listed folder covers what lies below it at any depth, but not itself:
    // "/home/ann/Downloads" gets no preference, and neither does the empty path.
    const auto manager = makeManager();
    struct Case {
        std::string path;
        AutoSelectChoice choice;
    };
    const std::vector<Case> cases = {
        {"/home/ann/Downloads/a.zip", AutoSelectChoice::alwaysSelect},
        {"/home/ann/Downloads/deep/er/a.zip", AutoSelectChoice::alwaysSelect},
        {"/home/ann/Music/iTunes/song.m4a", AutoSelectChoice::neverSelect},
        {"/home/ann/Movies/iMovie Events/clip.mov", AutoSelectChoice::neverSelect},
        {"/home/ann/Movies/iMovie Projects/p/clip.mov", AutoSelectChoice::neverSelect},
        {"/home/ann/Documents/a.txt", AutoSelectChoice::noPreference},
        // Only on a path-component boundary: siblings that merely begin with a
        // listed folder's name are outside it.
        {"/home/ann/Downloads Archive/a.zip", AutoSelectChoice::noPreference},
        {"/home/ann/Downloads2/a.zip", AutoSelectChoice::noPreference},
        {"/home/ann/Music/iTunes Backup/song.m4a", AutoSelectChoice::noPreference},
        {"/home/ann/Movies/iMovie Events.old/clip.mov", AutoSelectChoice::noPreference},
        // Paths compare exactly, case included.
        {"/home/ann/downloads/a.zip", AutoSelectChoice::noPreference},
        {"/home/ann/Downloads", AutoSelectChoice::noPreference},
        {"", AutoSelectChoice::noPreference},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(manager->getChoiceUsingUserAutoSelectPathsForPath(c.path), c.choice);
    }
}

TEST(AutoSelectManagerTest, PrefixScanStopsAtTheBoundAndTakesTheFirstContainingEntry)
{
    // Longest first matters because the first containing entry wins. With "/a" in front, "/a/bb/x"
    // would give 2 instead of 5.
    const std::vector<std::string> prefixes = {"/a/bb/cc", "/a/bb", "/a"};
    // The result is the length of the entry, not of the path, and -1 when none contains the path.
    // A bound of -1 shuts out no entry.
    EXPECT_EQ(AutoSelectManager::getMaxPrefixLenOfPath("/a/bb/x", prefixes, -1), 5);
    EXPECT_EQ(AutoSelectManager::getMaxPrefixLenOfPath("/a/bb/cc/x", prefixes, -1), 8);
    EXPECT_EQ(AutoSelectManager::getMaxPrefixLenOfPath("/a/x", prefixes, -1), 2);
    // An entry not longer than the bound ends the walk.
    EXPECT_EQ(AutoSelectManager::getMaxPrefixLenOfPath("/a/x", prefixes, 2), -1);
    // "/a/bb/cc" is longer than the bound of 5 but does not contain the path; "/a/bb" has exactly
    // length 5, so the walk ends before it can match.
    EXPECT_EQ(AutoSelectManager::getMaxPrefixLenOfPath("/a/bb/x", prefixes, 5), -1);
    EXPECT_EQ(AutoSelectManager::getMaxPrefixLenOfPath("/z", prefixes, -1), -1);
    // "/a/bb" is a plain text prefix of "/a/bbb/x" but ends inside a component, so the scan goes
    // on to "/a" and returns 2.
    EXPECT_EQ(AutoSelectManager::getMaxPrefixLenOfPath("/a/bbb/x", prefixes, -1), 2);
}

TEST(AutoSelectManagerTest, PreparedPathListsEndInASlashLongestFirst)
{
    // The list is changed in place: "x" and the empty entry are dropped, "/a" gains a slash and
    // "/ab/" keeps its single one. The lengths then run 9, 4, 3.
    std::vector<std::string> paths = {"/a", "x", "/abc/def", "", "/ab/"};
    AutoSelectManager::preparePathsArrayToUse(paths);
    EXPECT_EQ(paths, (std::vector<std::string>{"/abc/def/", "/ab/", "/a/"}));
}

}  // namespace
}  // namespace tdl::autoselection
