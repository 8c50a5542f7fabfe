/*
 * Maps a failure kind, together with the operation that failed, to a help topic, and turns topics
 * into links. The operation matters because several kinds have one topic for a move into a chosen
 * folder and another for the Trash or permanent removal. The mapping is a pure function of its two
 * arguments, and the link lookup yields nothing for every topic.
 */
#include "removal/errors/HelpURL.h"

#include <string>

namespace tdl::removal {

// ParentFolderLocked, for example, gives removeDestinationFolderIsLockedOrReadOnlyAccess for
// moveToFolder and removeLockedFiles for the two other operations. FileLocked and DiskHasntTrash
// give the same topic whatever the operation.
HelpURLSubject HelpURL::subjectFor(RemoveErrorType::Kind kind, RemoveOperations::Option::Kind operation)
{
    using K = RemoveErrorType::Kind;
    using S = HelpURLSubject;
    const bool toFolder = operation == RemoveOperations::Option::Kind::moveToFolder;
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a newly added kind.
    switch (kind) {
    case K::ParentFolderHasReadOnlyAccess:
    case K::FolderHasReadOnlyAccess:
        return toFolder ? S::removeDestinationFolderIsLockedOrReadOnlyAccess : S::removeErrorWithReadOnlyAccessReason;
    case K::ParentFolderLocked:
        return toFolder ? S::removeDestinationFolderIsLockedOrReadOnlyAccess : S::removeLockedFiles;
    case K::FileLocked: return S::removeLockedFiles;
    case K::DiskHasntTrash: return S::removeDiskHasNoTrash;
    case K::ReadOnlyDisk:
        return toFolder ? S::removeDestinationFolderIsStoredOnReadOnlyDisk : S::removeFromReadOnlyDisk;
    case K::RemoteDisk: return toFolder ? S::removeDestinationFolderIsStoredOnARemoteDisk : S::removeFromNetworkDisk;
    case K::ReadOnlyNTFSDisk:
        return toFolder ? S::removeDestinationFolderIsStoredOnNTFSReadOnlyDisk : S::removeFromReadOnlyNTFSDisk;
    case K::FolderWithHardLink:
        switch (operation) {
        case RemoveOperations::Option::Kind::moveToTrash: return S::removeUnknownErrorForMoveToTrash;
        case RemoveOperations::Option::Kind::removePermanently: return S::removeUnknownErrorForPermanentRemove;
        // The break leaves only the inner switch; the return right after it supplies the topic for
        // this operation.
        case RemoveOperations::Option::Kind::moveToFolder: break;
        }
        return S::removeUnknownErrorForMoveToFolder;
    case K::DestinationFolderHasReadOnlyAccess:
    case K::DestinationFolderLocked: return S::removeDestinationFolderIsLockedOrReadOnlyAccess;
    case K::DestinationFolderIsOnReadOnlyDisk: return S::removeDestinationFolderIsStoredOnReadOnlyDisk;
    case K::DestinationFolderIsOnRemoteDisk: return S::removeDestinationFolderIsStoredOnARemoteDisk;
    case K::DestinationFolderIsOnReadOnlyNTFSDisk: return S::removeDestinationFolderIsStoredOnNTFSReadOnlyDisk;
    case K::DestinationFolderDoesntExist: return S::removeDestinationFolderDoesNotExist;
    case K::DestinationFolderDoesntHaveEnoughFreeSpace: return S::removeDestinationFolderDoesNotHaveEnoughFreeSpace;
    }
    // Reached only when kind holds a value outside the enumerators, since each listed case
    // returns.
    return S::removeUnknownErrorForPermanentRemove;
}

std::optional<model::Url> HelpURL::url(HelpURLSubject)
{
    // Callers have to handle an absent link for whatever topic they pass.
    return std::nullopt;
}

}  // namespace tdl::removal
