/*
 * Turns an absolute path into a folder held open plus a path relative to it, then opens the file
 * through that folder.
 */
#include "platform/api/FileContentReader.h"

#include "platform/api/ScannedRoots.h"

namespace tdl::platform {

foundation::Result<FileContentReader::HeldFolder, FileContentError> FileContentReader::openFolderHolding(
    const std::string& path) const
{
    HeldFolder held;
    // An empty relative path leaves nothing to open below the root, so it falls through to the
    // split at the last slash.
    if (ScannedRoots::rootHolding(path, &held.relative) && !held.relative.empty()) {
        auto root = openFolder(ScannedRoots::rootHolding(path)->path);
        if (!root)
            return foundation::Failure{root.error()};
        held.folder = std::move(root).value();
        return held;
    }
    auto slash = path.rfind('/');
    if (slash == std::string::npos || slash + 1 == path.size())
        return foundation::Failure{FileContentError{FileContentFailure::cannotOpen, 0}};
    // For "/a.pdf" the slash is at 0 and the prefix would be empty, hence the explicit "/".
    auto folder = openFolder(slash == 0 ? std::string("/") : path.substr(0, slash));
    if (!folder)
        return foundation::Failure{folder.error()};
    held.folder = std::move(folder).value();
    held.relative = path.substr(slash + 1);
    return held;
}

foundation::Result<std::unique_ptr<OpenedFileContent>, FileContentError> FileContentReader::openRegularFile(
    const std::string& path) const
{
    auto held = openFolderHolding(path);
    if (!held)
        return foundation::Failure{held.error()};
    // The folder handle is released on return, so the opened file must stay readable without it.
    return held.value().folder->openRegularFile(held.value().relative);
}

}  // namespace tdl::platform
