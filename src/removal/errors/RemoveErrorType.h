#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tdl::removal {

// One reason why an item could not be removed, with the path that causes it:
// the item, its parent folder or its volume. The destination kinds describe a
// move into a chosen folder; nothing here records them, the texts cover them.
struct RemoveErrorType {
    // In declaration order.
    enum class Kind : std::uint8_t {
        ParentFolderHasReadOnlyAccess = 0,
        ParentFolderLocked = 1,
        FolderHasReadOnlyAccess = 2,
        FileLocked = 3,
        DiskHasntTrash = 4,
        ReadOnlyDisk = 5,
        RemoteDisk = 6,
        ReadOnlyNTFSDisk = 7,
        FolderWithHardLink = 8,
        DestinationFolderHasReadOnlyAccess = 9,
        DestinationFolderLocked = 10,
        DestinationFolderIsOnReadOnlyDisk = 11,
        DestinationFolderIsOnRemoteDisk = 12,
        DestinationFolderIsOnReadOnlyNTFSDisk = 13,
        DestinationFolderDoesntExist = 14,
        DestinationFolderDoesntHaveEnoughFreeSpace = 15,
    };

    // The same sixteen kinds in priority order, most important first; the
    // raw value is the position.
    enum class Weight : std::uint8_t {
        ReadOnlyNTFSDisk = 0,
        ReadOnlyDisk = 1,
        DestinationFolderIsOnReadOnlyNTFSDisk = 2,
        DestinationFolderIsOnReadOnlyDisk = 3,
        DestinationFolderDoesntHaveEnoughFreeSpace = 4,
        DestinationFolderLocked = 5,
        DestinationFolderHasReadOnlyAccess = 6,
        DestinationFolderDoesntExist = 7,
        FileLocked = 8,
        ParentFolderLocked = 9,
        ParentFolderHasReadOnlyAccess = 10,
        FolderHasReadOnlyAccess = 11,
        FolderWithHardLink = 12,
        DiskHasntTrash = 13,
        DestinationFolderIsOnRemoteDisk = 14,
        RemoteDisk = 15,
    };
    static constexpr std::size_t kCount = 16;

    Kind kind = Kind::ParentFolderHasReadOnlyAccess;
    // The path that causes the failure.
    std::string path;

    Weight weight() const { return weightOf(kind); }
    static Weight weightOf(Kind kind);
    // The case name, "ReadOnlyNTFSDisk" for example.
    static std::string_view name(Weight weight);
    // All sixteen weights, ascending; built once.
    static const std::vector<Weight>& ascendingOrder();

    bool operator==(const RemoveErrorType&) const = default;
};

}  // namespace tdl::removal

template <> struct std::hash<tdl::removal::RemoveErrorType> {
    std::size_t operator()(const tdl::removal::RemoveErrorType& type) const noexcept
    {
        return std::hash<std::string>{}(type.path) * 31 + static_cast<std::size_t>(type.kind);
    }
};
