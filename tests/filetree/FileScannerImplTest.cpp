/*
 * Runs a table of scan folders and chosen folders through FileScannerImpl::includedFoldersOfScan
 * and compares the whole returned vector, so the order of the paths and the absence of duplicates
 * count too.
 */
#include "filetree/scan/FileScannerImpl.h"

#include <gtest/gtest.h>

namespace tdl::filetree {
namespace {

TEST(FileScannerImplTest, AScanLiftsTheExclusionOfItsOwnFolderAndOfTheChosenFoldersInsideItOnly)
{
    struct Case {
        const char* what;
        std::string folder;
        std::optional<std::vector<std::string>> chosen;
        std::vector<std::string> included;
    };
    // Each expected list starts with the scan folder as written, followed by the chosen folders
    // below it in sorted order: a/x/y is passed before a/x but comes back after it. Sharing
    // leading characters is not enough, which is why /home/me/ab is left out for /home/me/a.
    const std::vector<Case> cases{
        {"no chosen folders", "/home/me", std::nullopt, {"/home/me"}},
        {"the folder itself, once", "/home/me", std::vector<std::string>{"/home/me", "/home/me"}, {"/home/me"}},
        {"inside, deeper, a sibling of a like name, outside, an ancestor",
         "/home/me/a",
         std::vector<std::string>{"/home/me/a/x/y", "/home/me/ab", "/srv", "/home/me", "/home/me/a/x"},
         {"/home/me/a", "/home/me/a/x", "/home/me/a/x/y"}},
        {"a folder written with its closing slash",
         "/home/me/",
         std::vector<std::string>{"/home/me/d", "/home/med"},
         {"/home/me/", "/home/me/d"}},
        {"the whole disk holds every absolute path",
         "/",
         std::vector<std::string>{"/srv", "/home/me"},
         {"/", "/home/me", "/srv"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileScannerImpl::includedFoldersOfScan(c.folder, c.chosen), c.included) << c.what;
}

}  // namespace
}  // namespace tdl::filetree
