#pragma once

#include "removal/errors/RemoveErrorType.h"

#include <optional>
#include <string_view>
#include <vector>

namespace tdl::removal {

// The combinations of reasons a failure is classified into; each names the
// order of weights in which its explaining reason is looked for.
class DefaultRemoverErrorGroup {
public:
    enum class GroupType : std::uint8_t {
        ReadOnlyAccess = 0,
        LockedFiles = 1,
        HardLinkFolder = 2,
        NetworkDisk = 3,
        ReadOnlyNTFSDisk = 4,
        ReadOnlyDisk = 5,
        Unknown = 6,
        NotRemoved = 7,
        DiskHasNoTrashFolder = 8,
        DestinationFolderDoesntExist = 9,
        DestinationFolderIsOnReadOnlyNTFSDisk = 10,
        DestinationFolderIsOnReadOnlyDisk = 11,
        DestinationFolderDoesntHaveEnoughFreeSpace = 12,
        DestinationFolderIsLockedOrReadonly_SourceIsOk = 13,
        DestinationFolderIsOnNetworkDisk_SourceIsOk = 14,
        DestinationFolderIsLockedOrReadonly_SourceHasHardLinks = 15,
        DestinationFolderIsOnNetworkDisk_SourceHasHardLinks = 16,
        DestinationFolderIsLockedOrReadonly_SourceIsOnNetworkDisk = 17,
        DestinationFolderIsOnNetworkDisk_SourceIsOnNetworkDisk = 18,
        DestinationFolderIsLockedOrReadonly_SourceIsLockedOrReadOnly = 19,
        DestinationFolderIsOnNetworkDisk_SourceIsLockedOrReadOnly = 20,
    };
    static constexpr std::size_t kGroupCount = 21;

    DefaultRemoverErrorGroup() = delete;

    // The weight order of the group; empty for Unknown and NotRemoved.
    static const std::vector<RemoveErrorType::Weight>& weights(GroupType group);
    // The case name (the group's raw value).
    static std::string_view name(GroupType group);
    // Exactly the 21 case names; nothing for any other text.
    static std::optional<GroupType> fromName(std::string_view name);
};

}  // namespace tdl::removal
