/*
 * Pins the exact wording of the alert that explains a failed removal. Each table row gives a
 * reason, the affected paths, the operation and an optional solution; `infos` turns the paths into
 * the set the configurator takes, and the resulting title and message are compared character by
 * character. Nothing here touches a disk, since the paths serve only as text. A changed phrase,
 * plural or line break therefore has to be changed in the table as well.
 */
#include "removal/errors/ErrorAlertConfigurator.h"

#include <gtest/gtest.h>

namespace tdl::removal {
namespace {

using K = RemoveErrorType::Kind;
const std::string kHome = "/home/ann";

// Each pair is a path and whether it is a folder. Equal infos collapse in the set, so a row that
// expects a count needs distinct paths. The cause can be the same for all because no expected text
// mentions it.
std::unordered_set<RemoveErrorExpandedInfo> infos(std::vector<std::pair<std::string, bool>> items)
{
    std::unordered_set<RemoveErrorExpandedInfo> out;
    for (auto& [path, folder] : items)
        out.insert(RemoveErrorExpandedInfo(path, "/cause", folder));
    return out;
}

TEST(ErrorAlertConfiguratorTest, BuildsHeadlinesAndMessages)
{
    struct Case {
        K kind;
        std::vector<std::pair<std::string, bool>> items;
        RemoveOperations::Option operation;
        // With a solution the message gains a closing question after a blank line; without one it
        // ends in a newline.
        std::optional<RecommendedSolution> solution;
        std::string title;
        std::string message;
    };
    // A file is named by its last component and a folder by its path, with the home folder
    // shortened: "/home/ann/Documents/Old" reads "~/Documents/Old". Two items of one kind are
    // counted ("2 folders"), a file and a folder are both named, and three mixed ones become "3
    // items". The mixed pair expects the file first, an order the unordered set does not promise.
    const std::vector<Case> cases = {
        {K::FileLocked,
         {{"/home/ann/report.pdf", false}},
         RemoveOperations::Option::moveToTrash(),
         std::nullopt,
         "Locked File",
         "The file \"report.pdf\" was not moved to Trash due to being locked.\n"},
        {K::ReadOnlyNTFSDisk,
         {{"/mnt/win/a.txt", false}, {"/mnt/win/Old", true}},
         RemoveOperations::Option::removePermanently(),
         std::nullopt,
         "NTFS Formatted Disk",
         "The file \"a.txt\" and the folder \"/mnt/win/Old\" were not removed due to being located on an NTFS "
         "formatted disk.\nYou should install a special extension to have the ability to write to the disk.\n"},
        {K::FileLocked,
         {{"/home/ann/A", true}, {"/home/ann/B", true}},
         RemoveOperations::Option::removePermanently(),
         std::nullopt,
         "Locked Folders",
         "2 folders were not removed due to being locked.\n"},
        {K::ParentFolderHasReadOnlyAccess,
         {{"/home/ann/Documents/Old", true}},
         RemoveOperations::Option::removePermanently(),
         std::nullopt,
         "Read Only Folder",
         "The folder \"~/Documents/Old\" was not removed due to being located in a folder with Read Only "
         "permission.\n"},
        {K::DiskHasntTrash,
         {{"/a", false}, {"/b", false}},
         RemoveOperations::Option::moveToTrash(),
         RecommendedSolution::permanent,
         "No Trash Folder",
         "2 files were not moved to Trash due to being located on a disk with no Trash folder.\nMoving these files to "
         "Trash is impossible. They can be removed without moving to Trash only.\n\nDo you confirm removal?"},
        {K::ReadOnlyNTFSDisk,
         {{"/a", false}, {"/b", true}, {"/c", false}},
         RemoveOperations::Option::moveToFolder("/home/ann/Keep"),
         RecommendedSolution::grantAccess,
         "NTFS Formatted Disk",
         "3 items were not moved to the folder \"~/Keep\" due to being located on an NTFS formatted disk.\nYou should "
         "install a special extension to have the ability to write to the disk and move files.\nMoving these items to "
         "the folder \"~/Keep\" requires your confirmation.\n\nDo you confirm granting permission?"},
        {K::DestinationFolderDoesntExist,
         {{"/a", false}},
         RemoveOperations::Option::moveToFolder("/x"),
         std::nullopt,
         "File was not removed",
         "The file \"a\" was not moved to the folder \"/x\" because the destination folder does not exist.\nThe system "
         "cannot find the destination folder. Choose an existing destination folder to move files into.\n"},
    };
    for (const auto& c : cases) {
        const auto configuration = ErrorAlertConfigurator::configure(RemoveErrorType{c.kind, "/cause"}, infos(c.items),
                                                                     c.operation, c.solution, kHome);
        EXPECT_EQ(configuration.title, c.title);
        EXPECT_EQ(configuration.message, c.message);
        // The expected name is computed, not spelled out, so this checks only that the kind is
        // passed through.
        EXPECT_EQ(configuration.kind, RemoveErrorType::name(RemoveErrorType::weightOf(c.kind)));
        EXPECT_FALSE(configuration.helpURL);
    }
}

TEST(ErrorAlertConfiguratorTest, AnEmptySetStillReads)
{
    const auto configuration = ErrorAlertConfigurator::configure(
        RemoveErrorType{K::RemoteDisk, "/n"}, {}, RemoveOperations::Option::removePermanently(), std::nullopt, kHome);
    EXPECT_EQ(configuration.message, "0 file were not removed due to being located on a Remote disk.\n");
    // The rest of the word is lowered too, not just the first letter raised.
    EXPECT_EQ(ErrorAlertConfigurator::capitalizingFirstLetter("tHEY"), "They");
}

}  // namespace
}  // namespace tdl::removal
