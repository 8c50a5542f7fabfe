/*
 * Ties each error group to its name and its ordered list of weights through one static table. The
 * enum value is the row index, so two of the lookups index directly, while the search by name
 * scans the rows and turns the index back into a group. The table is built once and never changed,
 * so the references and views handed out stay valid while the program runs.
 */
#include "removal/errors/DefaultRemoverErrorGroup.h"

#include <array>

namespace tdl::removal {

namespace {

using W = RemoveErrorType::Weight;
using G = DefaultRemoverErrorGroup::GroupType;

struct GroupRow {
    std::string_view name;
    std::vector<W> weights;
};

// Rows must stand in the order of the enum values. A missing row would still compile, and leave
// the last one with an empty name and no weights.
const std::array<GroupRow, DefaultRemoverErrorGroup::kGroupCount>& rows()
{
    // The order within a row matters as well: the group with value 19 lists the destination's
    // reasons before the source's, the one with value 20 the other way round.
    static const std::array<GroupRow, DefaultRemoverErrorGroup::kGroupCount> table = {{
        {"ReadOnlyAccess", {W::ParentFolderHasReadOnlyAccess, W::FolderHasReadOnlyAccess}},
        {"LockedFiles", {W::FileLocked, W::ParentFolderLocked}},
        {"HardLinkFolder", {W::FolderWithHardLink}},
        {"NetworkDisk", {W::RemoteDisk}},
        {"ReadOnlyNTFSDisk", {W::ReadOnlyNTFSDisk}},
        {"ReadOnlyDisk", {W::ReadOnlyDisk}},
        {"Unknown", {}},
        {"NotRemoved", {}},
        {"DiskHasNoTrashFolder", {W::DiskHasntTrash}},
        {"DestinationFolderDoesntExist", {W::DestinationFolderDoesntExist}},
        {"DestinationFolderIsOnReadOnlyNTFSDisk", {W::DestinationFolderIsOnReadOnlyNTFSDisk}},
        {"DestinationFolderIsOnReadOnlyDisk", {W::DestinationFolderIsOnReadOnlyDisk}},
        {"DestinationFolderDoesntHaveEnoughFreeSpace", {W::DestinationFolderDoesntHaveEnoughFreeSpace}},
        {"DestinationFolderIsLockedOrReadonly_SourceIsOk",
         {W::DestinationFolderLocked, W::DestinationFolderHasReadOnlyAccess}},
        {"DestinationFolderIsOnNetworkDisk_SourceIsOk", {W::DestinationFolderIsOnRemoteDisk}},
        {"DestinationFolderIsLockedOrReadonly_SourceHasHardLinks",
         {W::FolderWithHardLink, W::DestinationFolderLocked, W::DestinationFolderHasReadOnlyAccess}},
        {"DestinationFolderIsOnNetworkDisk_SourceHasHardLinks",
         {W::FolderWithHardLink, W::DestinationFolderIsOnRemoteDisk}},
        {"DestinationFolderIsLockedOrReadonly_SourceIsOnNetworkDisk",
         {W::DestinationFolderLocked, W::DestinationFolderHasReadOnlyAccess, W::RemoteDisk}},
        {"DestinationFolderIsOnNetworkDisk_SourceIsOnNetworkDisk", {W::DestinationFolderIsOnRemoteDisk, W::RemoteDisk}},
        {"DestinationFolderIsLockedOrReadonly_SourceIsLockedOrReadOnly",
         {W::DestinationFolderLocked, W::DestinationFolderHasReadOnlyAccess, W::ParentFolderHasReadOnlyAccess,
          W::FolderHasReadOnlyAccess, W::FileLocked, W::ParentFolderLocked}},
        {"DestinationFolderIsOnNetworkDisk_SourceIsLockedOrReadOnly",
         {W::ParentFolderHasReadOnlyAccess, W::FolderHasReadOnlyAccess, W::FileLocked, W::ParentFolderLocked,
          W::DestinationFolderIsOnRemoteDisk}},
    }};
    return table;
}

}  // namespace

// The group must be one of the enumerators, as its value is used as an index without a check.
const std::vector<RemoveErrorType::Weight>& DefaultRemoverErrorGroup::weights(GroupType group)
{
    return rows()[static_cast<std::size_t>(group)].weights;
}

std::string_view DefaultRemoverErrorGroup::name(GroupType group)
{
    return rows()[static_cast<std::size_t>(group)].name;
}

std::optional<DefaultRemoverErrorGroup::GroupType> DefaultRemoverErrorGroup::fromName(std::string_view name)
{
    // The comparison is exact, including case. "NetworkDisk" is found at index 3, which is also
    // its enum value.
    for (std::size_t i = 0; i < kGroupCount; ++i)
        if (rows()[i].name == name)
            return static_cast<G>(i);
    return std::nullopt;
}

}  // namespace tdl::removal
