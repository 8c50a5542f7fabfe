/*
 * Checks how the reasons that block a removal are found, grouped and ranked. A `Scene` builds one
 * item on a fake volume, a test spoils some fact of it, and `analyse` returns the reasons found
 * along with the group they fall into. Other tests skip the file system and pass a list of reasons
 * straight in, to pin which group a combination gets and which single reason `weightiestReason`
 * then picks for the user. The group comes first and steers that choice, so the two are checked
 * together.
 */
#include "removal/errors/RemoveErrorInfo.h"

#include "FakeRemovalFileSystem.h"
#include "support/FixedMountTable.h"

#include <gtest/gtest.h>

namespace tdl::removal {
namespace {

using G = DefaultRemoverErrorGroup::GroupType;
using K = RemoveErrorType::Kind;
using W = RemoveErrorType::Weight;

// One file or folder "/vol/dir/item" on the volume "/vol".
struct Scene {
    test::FakeRemovalFileSystem fs;
    platform::FixedMountTable mounts;
    std::string item = "/vol/dir/item";

    // The volume's root and read-only state come from the fake file system, its type from the
    // mount table. Both must name "/vol", or the item would be judged by the "/" entry, which is
    // ext4. As built, the item and its folder are writable and unlocked, so any reason found comes
    // from what the test changed.
    Scene(std::string fsType, bool readOnly, bool itemIsFolder = false)
        : mounts({platform::FixedMountTable::entry("/", "ext4"), platform::FixedMountTable::entry("/vol", fsType)})
    {
        fs.add(item, itemIsFolder);
        fs.add("/vol/dir", true);
        fs.volumes[item] = platform::RemovalVolumeFacts{"/vol", readOnly};
    }
    // `folder` is what the caller claims the item to be and is separate from the scene's
    // `itemIsFolder`; a test about a folder has to set both.
    RemoveErrorInfo analyse(bool ignoreTrash, bool folder = false)
    {
        return RemoveErrorInfo(item, ignoreTrash, folder, RemoveErrorInfoServices{fs, mounts});
    }
};

// Drops the paths and the order, so the tests compare only which kinds were found.
std::set<K> kinds(const RemoveErrorInfo& info)
{
    std::set<K> out;
    for (const auto& type : info.errorTypes())
        out.insert(type.kind);
    return out;
}

TEST(RemoveErrorInfoTest, FindsTheReasonsOfOneItem)
{
    struct Case {
        const char* what;
        // Applied to a fresh, healthy scene just before the analysis.
        std::function<void(Scene&)> arrange;
        bool ignoreTrash;
        std::set<K> expected;
        G group;
    };
    // The first flag locks the entry itself; the append-only case below sets the second one
    // instead, and that counts as locked too.
    const auto lock = [](platform::RemovalEntryFacts& facts) { facts.flags = platform::InodeFlags{true, false}; };
    const std::vector<Case> cases = {
        {"nothing wrong", [](Scene&) {}, false, {}, G::Unknown},
        {"locked file in a read-only folder",
         [&](Scene& s) {
             lock(s.fs.entries[s.item]);
             s.fs.entries["/vol/dir"].writable = false;
         },
         false,
         {K::FileLocked, K::ParentFolderHasReadOnlyAccess},
         G::LockedFiles},
        {"append-only folder above",
         [](Scene& s) {
             s.fs.entries["/vol/dir"].flags = platform::InodeFlags{false, true};
         },
         false,
         {K::ParentFolderLocked},
         G::LockedFiles},
        {"no Trash and a read-only folder",
         [](Scene& s) {
             s.fs.trashStates[s.item] = platform::TrashState::blocked;
             s.fs.entries["/vol/dir"].writable = false;
         },
         false,
         {K::DiskHasntTrash, K::ParentFolderHasReadOnlyAccess},
         G::DiskHasNoTrashFolder},
        {"the same removed permanently",
         [](Scene& s) {
             // The Trash is still blocked here, but a permanent removal does not need it, so that
             // reason must drop out and the group falls back to the read-only folder.
             s.fs.trashStates[s.item] = platform::TrashState::blocked;
             s.fs.entries["/vol/dir"].writable = false;
         },
         true,
         {K::ParentFolderHasReadOnlyAccess},
         G::ReadOnlyAccess},
        {"a file with hard links",
         [](Scene& s) { s.fs.entries[s.item].linkCount = 3; },
         false,
         {K::FolderWithHardLink},
         G::HardLinkFolder},
        {"item gone: only its folder counts",
         [](Scene& s) {
             // The missing Trash must not be reported for an item that no longer exists, although
             // the lookup would still answer for its path.
             s.fs.entries.erase(s.item);
             s.fs.trashStates[s.item] = platform::TrashState::missing;
             s.fs.entries["/vol/dir"].writable = false;
         },
         false,
         {K::ParentFolderHasReadOnlyAccess},
         G::ReadOnlyAccess},
    };
    for (const auto& c : cases) {
        // A new scene for each row, since `arrange` changes the facts in place.
        Scene scene("ext4", false);
        c.arrange(scene);
        const auto info = scene.analyse(c.ignoreTrash);
        EXPECT_EQ(kinds(info), c.expected) << c.what;
        EXPECT_EQ(info.groupType(), c.group) << c.what;
        // Equal sizes mean that no two reasons of one item were merged into one weight.
        EXPECT_EQ(info.errorTypesWeights().size(), info.errorTypes().size()) << c.what;
    }
}

TEST(RemoveErrorInfoTest, VolumeKindsComeFromTheMountTable)
{
    Scene ntfs("ntfs3", true, true);
    const auto readOnlyNtfs = ntfs.analyse(false, true);
    // A read-only NTFS volume yields the general reason and the specific one; the group, and so
    // the text the user sees, must follow the specific one.
    EXPECT_EQ(kinds(readOnlyNtfs), (std::set<K>{K::ReadOnlyDisk, K::ReadOnlyNTFSDisk}));
    EXPECT_EQ(readOnlyNtfs.groupType(), G::ReadOnlyNTFSDisk);
    const auto reason =
        RemoveErrorInfo::weightiestReason(readOnlyNtfs.groupType(), {std::make_shared<RemoveErrorInfo>(readOnlyNtfs)});
    ASSERT_TRUE(reason);
    EXPECT_EQ(reason->reason, (RemoveErrorType{K::ReadOnlyNTFSDisk, "/vol"}));
    // The blamed path is the volume's root, not the item, while `isDirectory` still describes the
    // item.
    EXPECT_EQ(reason->infos.begin()->itemCausedFailure(), "/vol");
    EXPECT_TRUE(reason->infos.begin()->isDirectory());

    Scene writableNtfs("ntfs3", false);
    // NTFS alone is no obstacle; it takes a read-only mount to make it one.
    EXPECT_TRUE(kinds(writableNtfs.analyse(false)).empty());

    Scene network("nfs4", false);
    // The item is locked as well, to show that the network disk outranks the lock.
    network.fs.entries[network.item].flags = platform::InodeFlags{true, false};
    const auto remote = network.analyse(false);
    EXPECT_EQ(remote.groupType(), G::NetworkDisk);
    const auto remoteReason =
        RemoveErrorInfo::weightiestReason(remote.groupType(), {std::make_shared<RemoveErrorInfo>(remote)});
    ASSERT_TRUE(remoteReason);
    EXPECT_EQ(remoteReason->reason.kind, K::RemoteDisk);
}

TEST(RemoveErrorInfoTest, AFoldersLinkCountMeansNothingButItsWritePermissionDoes)
{
    Scene scene("ext4", false, true);
    // On common Linux file systems a folder's link count grows with its subfolders, so 5 says
    // nothing about hard links. Its write permission does matter, because emptying a folder means
    // changing it.
    scene.fs.entries[scene.item].linkCount = 5;
    scene.fs.entries[scene.item].writable = false;
    EXPECT_EQ(kinds(scene.analyse(true, true)), (std::set<K>{K::FolderHasReadOnlyAccess}));
    // A file's own permission does not stop its removal.
    Scene file("ext4", false);
    file.fs.entries[file.item].writable = false;
    EXPECT_TRUE(kinds(file.analyse(true)).empty());
}

TEST(RemoveErrorInfoTest, ClassifiesCombinationsOfReasons)
{
    struct Case {
        std::vector<K> reasons;
        G group;
        K chosen;
    };
    // Reasons are listed out of rank on purpose: the result must depend on rank, not position.
    // Read from the top, a read-only disk beats a remote one, then come hard links, locks, a
    // missing Trash and read-only access. When source and destination both have a reason, the lock
    // wins over the network on either side: a remote destination with a locked file picks
    // `FileLocked`, a locked destination with a remote source picks `DestinationFolderLocked`.
    const std::vector<Case> cases = {
        {{K::ReadOnlyDisk, K::FileLocked, K::RemoteDisk}, G::ReadOnlyDisk, K::ReadOnlyDisk},
        {{K::RemoteDisk, K::FolderWithHardLink, K::FileLocked}, G::NetworkDisk, K::RemoteDisk},
        {{K::FolderWithHardLink, K::FileLocked, K::DiskHasntTrash}, G::HardLinkFolder, K::FolderWithHardLink},
        {{K::ParentFolderLocked, K::DiskHasntTrash}, G::LockedFiles, K::ParentFolderLocked},
        {{K::DiskHasntTrash, K::FolderHasReadOnlyAccess}, G::DiskHasNoTrashFolder, K::DiskHasntTrash},
        {{K::DestinationFolderIsOnRemoteDisk, K::FileLocked},
         G::DestinationFolderIsOnNetworkDisk_SourceIsLockedOrReadOnly,
         K::FileLocked},
        {{K::DestinationFolderLocked, K::RemoteDisk},
         G::DestinationFolderIsLockedOrReadonly_SourceIsOnNetworkDisk,
         K::DestinationFolderLocked},
        {{K::DestinationFolderIsOnReadOnlyDisk, K::DestinationFolderIsOnReadOnlyNTFSDisk},
         G::DestinationFolderIsOnReadOnlyNTFSDisk,
         K::DestinationFolderIsOnReadOnlyNTFSDisk},
    };
    for (const auto& c : cases) {
        std::vector<RemoveErrorType> reasons;
        for (const auto kind : c.reasons)
            reasons.push_back(RemoveErrorType{kind, "/p"});
        // This constructor takes the reasons as given, so no scene is needed.
        auto info = std::make_shared<RemoveErrorInfo>("/p/x", false, reasons);
        EXPECT_EQ(info->groupType(), c.group) << DefaultRemoverErrorGroup::name(c.group);
        const auto reason = RemoveErrorInfo::weightiestReason(info->groupType(), {info});
        ASSERT_TRUE(reason);
        EXPECT_EQ(reason->reason.kind, c.chosen) << DefaultRemoverErrorGroup::name(c.group);
    }
    // Without any reason there is nothing to pick, and the answer is empty rather than a default.
    EXPECT_FALSE(RemoveErrorInfo::weightiestReason(
        G::Unknown, {std::make_shared<RemoveErrorInfo>("/x", false, std::vector<RemoveErrorType>{})}));
}

TEST(RemoveErrorInfoTest, NamesAndWeightsRoundTrip)
{
    EXPECT_EQ(DefaultRemoverErrorGroup::fromName("DestinationFolderIsOnNetworkDisk_SourceIsOk"),
              G::DestinationFolderIsOnNetworkDisk_SourceIsOk);
    // Names are matched by case: a lower-case first letter is enough to be refused.
    EXPECT_FALSE(DefaultRemoverErrorGroup::fromName("readOnlyAccess"));
    // The cast relies on the groups being numbered from 0 without gaps up to `kGroupCount`.
    for (std::size_t i = 0; i < DefaultRemoverErrorGroup::kGroupCount; ++i) {
        const auto group = static_cast<G>(i);
        EXPECT_EQ(DefaultRemoverErrorGroup::fromName(DefaultRemoverErrorGroup::name(group)), group);
    }
    // Every kind has its own weight.
    std::set<W> weights;
    for (std::size_t i = 0; i < RemoveErrorType::kCount; ++i)
        weights.insert(RemoveErrorType::weightOf(static_cast<K>(i)));
    // A set drops duplicates, so a shared weight would make it smaller than the number of kinds.
    // Names are looked up by weight, so two kinds with one weight could not be told apart.
    EXPECT_EQ(weights.size(), RemoveErrorType::kCount);
    EXPECT_EQ(RemoveErrorType::name(RemoveErrorType::weightOf(K::FileLocked)), "FileLocked");
    EXPECT_EQ(RemoveErrorType::name(RemoveErrorType::weightOf(K::DiskHasntTrash)), "DiskHasntTrash");
}

}  // namespace
}  // namespace tdl::removal
