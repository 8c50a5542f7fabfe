/*
 * Declares the vocabulary of help topics and the stateless lookup that leads from a failure to a
 * topic and from a topic to an optional link. The two steps are separate, so a topic can be chosen
 * and compared even though no link comes back for it.
 */
#pragma once

#include "model/app/AppError.h"
#include "removal/errors/RemoveErrorType.h"
#include "removal/errors/RemoveOperations.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace tdl::removal {

// The help topics a failure can point to.
enum class HelpURLSubject : std::uint8_t {
    // The enumerators carry no explicit values and count up from 0, so inserting one renumbers all
    // that follow. Refer to topics by name, not by number.
    mergeDestinationFolderOnNTFSDisk,
    mergeDestinationFolderOnReadOnlyDisk,
    mergeSourceItemsOnNTFSDisk,
    mergeSourceItemsOnReadOnlyDisk,
    mergeNotEnoughFreeDiskSpace,
    mergeRequiresAdminPrivileges,
    mergeDestinationFolderDoesntExist,
    mergeSourceFolderDoesntExist,
    mergeUnknownError,
    restoreDestinationFolderOnNTFSDisk,
    restoreDestinationFolderOnReadOnlyDisk,
    restoreSourceItemsOnNTFSDisk,
    restoreSourceItemsOnReadOnlyDisk,
    restoreNotEnoughFreeDiskSpace,
    restoreRequiresAdminPrivileges,
    restoreDestinationFolderDoesntExist,
    restoreSourceFolderDoesntExist,
    // The topics that subjectFor() returns all come from the names starting with "remove" in this
    // block.
    removeDiskHasNoTrash,
    removeDestinationFolderDoesNotExist,
    removeDestinationFolderDoesNotHaveEnoughFreeSpace,
    removeDestinationFolderIsLockedOrReadOnlyAccess,
    removeDestinationFolderIsStoredOnReadOnlyDisk,
    removeDestinationFolderIsStoredOnNTFSReadOnlyDisk,
    removeDestinationFolderIsStoredOnARemoteDisk,
    removeErrorWithReadOnlyAccessReason,
    removeLockedFiles,
    removeHardLinkFolder,
    removeFromNetworkDisk,
    removeFromReadOnlyNTFSDisk,
    removeFromReadOnlyDisk,
    // The unknown-error topics are split by operation. subjectFor() picks among them for
    // FolderWithHardLink, and the permanent one is also its fallback.
    removeUnknownErrorForMoveToTrash,
    removeUnknownErrorForMoveToFolder,
    removeUnknownErrorForPermanentRemove,
    appleScriptForPhotosNotPermitted,
    removingUniqueFilePrevented,
};

class HelpURL {
public:
    HelpURL() = delete;

    // The help topic of a failure kind in an operation.
    static HelpURLSubject subjectFor(RemoveErrorType::Kind kind, RemoveOperations::Option::Kind operation);
    // No link: the application has no help site to point to.
    static std::optional<model::Url> url(HelpURLSubject subject);
};

}  // namespace tdl::removal
