/*
 * Holds the tables that tie a failure kind to its priority and a priority to its name. Kinds and
 * weights number the same sixteen cases differently, so a kind has to pass through weightOf()
 * before it can be compared by importance or named.
 */
#include "removal/errors/RemoveErrorType.h"

namespace tdl::removal {

RemoveErrorType::Weight RemoveErrorType::weightOf(Kind kind)
{
    // Indexed by Kind, so position 5 (ReadOnlyDisk) holds 1. The entries must remain a permutation
    // of 0 to 15, or two kinds would share a weight.
    static constexpr std::array<std::uint8_t, kCount> kWeights = {10, 9, 11, 8, 13, 1, 15, 0, 12, 6, 5, 3, 14, 2, 7, 4};
    return static_cast<Weight>(kWeights[static_cast<std::size_t>(kind)]);
}

std::string_view RemoveErrorType::name(Weight weight)
{
    // Indexed by Weight, not Kind; reordering the weights means reordering this table as well.
    static constexpr std::array<std::string_view, kCount> kNames = {
        "ReadOnlyNTFSDisk",
        "ReadOnlyDisk",
        "DestinationFolderIsOnReadOnlyNTFSDisk",
        "DestinationFolderIsOnReadOnlyDisk",
        "DestinationFolderDoesntHaveEnoughFreeSpace",
        "DestinationFolderLocked",
        "DestinationFolderHasReadOnlyAccess",
        "DestinationFolderDoesntExist",
        "FileLocked",
        "ParentFolderLocked",
        "ParentFolderHasReadOnlyAccess",
        "FolderHasReadOnlyAccess",
        "FolderWithHardLink",
        "DiskHasntTrash",
        "DestinationFolderIsOnRemoteDisk",
        "RemoteDisk",
    };
    return kNames[static_cast<std::size_t>(weight)];
}

const std::vector<RemoveErrorType::Weight>& RemoveErrorType::ascendingOrder()
{
    // A function-local static: built once, thread-safely, on first use.
    static const std::vector<Weight> order = [] {
        std::vector<Weight> all;
        for (std::size_t i = 0; i < kCount; ++i)
            all.push_back(static_cast<Weight>(i));
        return all;
    }();
    return order;
}

}  // namespace tdl::removal
