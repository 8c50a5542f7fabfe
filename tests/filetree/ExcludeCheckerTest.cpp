/*
 * Checks which paths, names and items ExcludeChecker rejects, both when asked directly and through
 * the tree it builds. The default lists depend on the environment passed in and on whether the
 * checker is created for a scan. Folder rules act as prefixes where the longest match decides,
 * while some files are matched as exact paths. Tests on the tree ask the checker of a folder about
 * a single name, and the answer there is a number instead of a bool.
 */
#include "filetree/exclusion/ExcludeChecker.h"

#include "filetree/exclusion/ExcludeTreeChecker.h"
#include "filetree/exclusion/ExcludeTreeFactory.h"
#include "filetree/tree/FileSystemItem.h"
#include "filetree/tree/VolumeSystemItem.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tdl::filetree;

namespace {

// All user paths derive from the given home, so results do not depend on who runs the tests. The
// folder listing goes to the real disk unless a test replaces listFolder.
ExcludeCheckerEnvironment environment(const std::string& home, std::vector<std::string> mountRoots = {})
{
    ExcludeCheckerEnvironment env;
    env.homeDirectory = home;
    env.userLibraryDirectory = home + "/.local/share";
    env.itunesRootDirectory = home + "/Music/iTunes";
    env.musicMusicDirectory = home + "/Music/Music";
    env.trashDirectory = home + "/.local/share/Trash";
    env.volumeMountRoots = std::move(mountRoots);
    env.listFolder = &ExcludeCheckerEnvironment::listFolderOnDisk;
    return env;
}

// Builds a new tree on every call, so rules added since the last call take effect. The path is
// split at its last slash: "/Users/a/b" asks the checker of "/Users/a" about "b", and "/both" asks
// the one of "/" about "both".
std::int64_t verdict(ExcludeChecker& checker, const std::string& path)
{
    auto root = checker.buildTreeChecker();
    auto slash = path.rfind('/');
    return root->subCheckerByURL(slash == 0 ? "/" : path.substr(0, slash))->checkName(path.substr(slash + 1));
}

}  // namespace

TEST(ExcludeCheckerTest, DefaultListsWithoutAScan)
{
    auto checker = ExcludeChecker::create(false, environment("/home/me"));
    EXPECT_TRUE(checker->isPathExcluded("/System"));
    EXPECT_TRUE(checker->isPathExcluded("/Library/Fonts"));
    EXPECT_TRUE(checker->isPathExcluded("/home/me/Library/x"));
    EXPECT_TRUE(checker->isPathExcluded("/home/me/Pictures/Photos Library.photoslibrary"));
    EXPECT_FALSE(checker->isPathExcluded("/home/me/Pictures/Photos Library.photoslibrary/inner"))
        << "the photo libraries are exact paths, not folders";
    EXPECT_FALSE(checker->isPathExcluded("/home/me/.local/share/Trash")) << "forScan NO: no Trash";
    EXPECT_FALSE(checker->isPathExcluded("/proc")) << "forScan NO: no volume names";
    EXPECT_FALSE(checker->isPathExcluded("/home/me/Documents"));

    EXPECT_EQ(checker->excludeExtensions().count("framework"), 1u);
    EXPECT_EQ(checker->excludeExtensions().count(""), 0u);
    // Extensions match without regard to case. A name without a dot, or with nothing before its
    // only dot, has no extension, so "plist" and ".plist" pass.
    struct Case {
        const char* name;
        bool excluded;
    } names[] = {{"Info.plist", true}, {"Foo.framework", true}, {"Foo.Framework", true}, {"x.DYLIB", true},
                 {"plist", false},     {".plist", false},       {"notes.txt", false}};
    for (const auto& c : names)
        EXPECT_EQ(checker->checkWhetherNameExcludedByExtension(c.name), c.excluded) << c.name;
}

TEST(ExcludeCheckerTest, ScanDefaultsCoverUserFoldersVolumesAndPseudoFileSystems)
{
    auto env = environment("/home/me", {"/media/me", "/run/media/me"});
    // Fixes the volumes that appear to be mounted. The second root returns an empty list, which
    // must not add rules or fail.
    env.listFolder = [](const std::string& folder) {
        if (folder == "/media/me")
            return std::vector<std::string>{"USB STICK", ".hidden-volume"};
        return std::vector<std::string>{};  // missing or unreadable: nothing added
    };
    auto checker = ExcludeChecker::create(true, env);
    for (const char* p : {"/home/me/.local/share/x", "/home/me/.local/share/Trash/files/a", "/home/me/Music/iTunes/a",
                          "/home/me/Music/Music/a", "/proc/1", "/sys/kernel", "/run/user", "/usr/bin", "/etc", "/home",
                          "/.Spotlight-V100", "/Backups.backupdb", "/.HFS+ Private Directory Data?", "/mach_kernel"})
        EXPECT_TRUE(checker->isPathExcluded(p)) << p;
    EXPECT_TRUE(checker->isPathExcluded("/media/me/USB STICK/.Trashes"));
    // A volume whose name starts with a dot gets the same rules as the others.
    EXPECT_TRUE(checker->isPathExcluded("/media/me/.hidden-volume/tmp/x"));
    EXPECT_TRUE(checker->isPathExcluded("/media/me/USB STICK/Backups.backupdb"));
    EXPECT_FALSE(checker->isPathExcluded("/media/me/USB STICK/Photos"));
    EXPECT_FALSE(checker->isPathExcluded("/procfs")) << "a prefix matches whole components only";
    EXPECT_FALSE(checker->isPathExcluded("/mach_kernel/x")) << "system file names are exact";
}

TEST(ExcludeCheckerTest, IncludedFoldersOverrideAndTheLongerPrefixWins)
{
    auto checker = ExcludeChecker::create(false, environment("/nowhere"));
    checker->addToExcludeFolder("/Users");
    checker->addIncludedFolderPaths({"/Users/a"});
    // "/Users/a/b" matches both "/Users/" (7 characters) and "/Users/a/" (9), and the longer one,
    // an include, wins. "/Users/ab" matches "/Users/" alone and stays excluded.
    EXPECT_FALSE(checker->isPathExcluded("/Users/a/b"));
    EXPECT_TRUE(checker->isPathExcluded("/Users/ab"));
    EXPECT_TRUE(checker->isPathExcluded("/Users"));
    EXPECT_FALSE(checker->isPathExcluded("/Users/a"));

    checker->addToExcludeFolder("/both");
    // The two prefixes are equally long here, so length cannot decide, and the include wins.
    checker->addIncludedFolderPaths({"/both"});
    EXPECT_FALSE(checker->isPathExcluded("/both"));
    EXPECT_EQ(verdict(*checker, "/both"), 0) << "included in the tree too";
    EXPECT_EQ(verdict(*checker, "/Users/ab"), 1);
    EXPECT_EQ(verdict(*checker, "/Users/a/b"), 0);

    // Longest first means that the first match in a walk from the front is also the longest one.
    // Prefixes of equal length may stand in either order.
    const auto& prefixes = checker->pathPrefixes();
    EXPECT_TRUE(std::is_sorted(prefixes.begin(), prefixes.end(),
                               [](const std::string& a, const std::string& b) { return a.size() > b.size(); }));
    // The closing slash is added only when it is missing. It is what keeps "/Users/a" from
    // matching "/Users/ab".
    EXPECT_EQ(ExcludeChecker::buildPathPrefixForFolderPath("/a/"), "/a/");
    EXPECT_EQ(ExcludeChecker::buildPathPrefixForFolderPath("/a"), "/a/");
}

TEST(ExcludeCheckerTest, ScanOfTheRootFolderNeverEntersPseudoFileSystems)
{
    auto checker = ExcludeChecker::create(true, environment("/home/me"));
    // Including "/" adds the shortest possible prefix, so the longer default excludes still win
    // over it.
    checker->addIncludedFolderPaths({"/"});
    auto root = checker->buildTreeChecker()->subCheckerByURL("/");
    for (const char* name : {"proc", "sys", "run", "usr", "home"})
        EXPECT_EQ(root->checkName(name), 1) << name;
    // The user's own folder, chosen for the scan, stays included inside /home.
    checker->addIncludedFolderPaths({"/home/me"});
    EXPECT_EQ(checker->buildTreeChecker()->subCheckerByURL("/home")->checkName("me"), 0);
}

TEST(ExcludeCheckerTest, ItemsAndTheExtensionTestOutliveNothing)
{
    auto checker = ExcludeChecker::create(false, environment("/home/me"));
    // The items below receive this one as a raw pointer. It is declared first and so destroyed
    // after them.
    auto root = VolumeSystemItem::create("/home/me", 0, 0);
    auto plist = FileSystemItem::create("a.plist", root.get(), true, 0, 0, false, 0);
    auto text = FileSystemItem::create("a.txt", root.get(), true, 0, 0, false, 0);
    EXPECT_TRUE(checker->isFileItemExcluded(nullptr));
    EXPECT_TRUE(checker->isFileItemExcluded(plist.get()));
    EXPECT_FALSE(checker->isFileItemExcluded(text.get()));

    auto tree = checker->buildTreeChecker();
    EXPECT_EQ(tree->subCheckerByURL("/home/me")->checkName("a.plist"), 1);
    // The tree stays usable without the checker. The same name goes from 1 (excluded) to 2 (no
    // rule applies), because the folder itself has no rule.
    checker.reset();  // the extension test holds the settings weakly
    EXPECT_EQ(tree->subCheckerByURL("/home/me")->checkName("a.plist"), 2) << "settings gone: every name passes";
}

TEST(ExcludeCheckerTest, SkippedFileNames)
{
    // The comparison respects case: "Thumbs.db" is skipped and "thumbs.db" is counted. A leading
    // "._" is enough to skip a name, but a lone "_" or "." is not.
    struct Case {
        const char* name;
        bool counted;
    } cases[] = {{"._resource", false},  {".DS_Store", false}, {"Thumbs.db", false}, {".localized", false},
                 {".Thumbnails", false}, {"thumbs.db", true},  {"_x", true},         {".profile", true}};
    for (const auto& c : cases)
        EXPECT_EQ(SizeCalculationSkipManager::shouldTakeIntoAccountFileWithName(c.name), c.counted) << c.name;
}
