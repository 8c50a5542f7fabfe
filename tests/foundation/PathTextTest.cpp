/*
 * Checks helpers that join paths, test containment, shorten the home folder and take a name's
 * extension. Each test is a table of inputs and exact results, and the rows mark where plain text
 * comparison and folder borders part.
 */
#include "foundation/PathText.h"

#include <gtest/gtest.h>

using namespace tdl::foundation;

TEST(PathTextTest, AppendingPathComponentUsesExactlyOneSlash)
{
    // Slashes on both sides of the joint shrink to one, while the slash inside "Music/iTunes"
    // stays. A base of "/" still gives an absolute path.
    struct Case {
        const char* base;
        const char* component;
        const char* joined;
    } const cases[] = {
        {"/home/ann", "Downloads", "/home/ann/Downloads"},
        {"/home/ann/", "Downloads", "/home/ann/Downloads"},
        {"/home/ann", "/.Trash", "/home/ann/.Trash"},
        {"/home/ann//", "//Music/iTunes", "/home/ann/Music/iTunes"},
        {"/", "Applications", "/Applications"},
        {"/home/ann", "Application Support", "/home/ann/Application Support"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(appendingPathComponent(c.base, c.component), c.joined) << c.base << " + " << c.component;
}

TEST(PathTextTest, ContainmentTests)
{
    // "/home/ann" has nine bytes and the next byte of "/home/annie" is "i", not a slash, so the
    // shared prefix does not count. The root is the exception: "/etc" is inside "/" although its
    // second byte is "e".
    struct Case {
        const char* path;
        const char* folder;
        bool inFolder;      // strictly inside
        bool folderParent;  // inside or the folder itself written with a slash
    } const cases[] = {
        {"/home/ann/Documents", "/home/ann", true, true},
        {"/home/annie", "/home/ann", false, false},
        {"/home/ann", "/home/ann", false, false},
        {"/home/ann/", "/home/ann/", false, true},
        {"/home/ann/x", "/home/ann/", false, true},  // the byte at the folder's length is not "/"
        {"/etc", "/", true, true},
        {"/", "/", false, true},
        {"/Home/ann/x", "/home/ann", false, false},  // case counts
        {"relative/x", "/", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isInFolder(c.path, c.folder), c.inFolder) << c.path << " in " << c.folder;
        // The arguments swap places here: the folder comes first.
        EXPECT_EQ(isFolderParent(c.folder, c.path), c.folderParent) << c.folder << " parent of " << c.path;
    }
}

TEST(PathTextTest, HomeFolderBecomesTilde)
{
    // The prefix must start the path and end at a folder border. A home written with a trailing
    // slash still leaves one after the tilde, and an empty home changes nothing.
    struct Case {
        const char* path;
        const char* home;
        const char* shown;
    } const cases[] = {
        {"/home/ann/Downloads/a.zip", "/home/ann", "~/Downloads/a.zip"},
        {"/home/ann", "/home/ann", "~"},
        {"/home/ann/x", "/home/ann/", "~/x"},
        {"/home/annie/x", "/home/ann", "/home/annie/x"},  // a sibling of the home folder
        {"/srv/home/ann/x", "/home/ann", "/srv/home/ann/x"},
        {"/HOME/ann/x", "/home/ann", "/HOME/ann/x"},
        {"/home/ann/x", "", "/home/ann/x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pathWithReplacingHomeFolderUsingTilde(c.path, c.home), c.shown) << c.path;
}

TEST(PathTextTest, ExtensionIsTheLoweredTextAfterTheLastDot)
{
    // A leading dot counts like any other, so ".editorconfig" is all extension. Only ASCII letters
    // are lowered: "ÄB" becomes "Äb".
    struct Case {
        const char* name;
        const char* extension;
    } const cases[] = {
        {"archive.tar.gz", "gz"},          {"Report.PDF", "pdf"},    {"Makefile", ""},   {"a.", ""},
        {".editorconfig", "editorconfig"}, {".config.JSON", "json"}, {"Ünï.TXT", "txt"}, {"x.ÄB", "Äb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(extensionOfName(c.name), c.extension) << c.name;
}
