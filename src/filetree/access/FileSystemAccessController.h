#pragma once

#include "platform/api/WindowRef.h"

#include <functional>
#include <string>

namespace tdl::filetree {

// What the model asks about folder access before and around a scan, and the
// one interactive flow: asking the user to grant the home folder. The queries
// are safe from any thread; the grant runs on the main thread.
class FileSystemAccessController {
public:
    virtual ~FileSystemAccessController() = default;

    // Readable directly, or through the folder's stored grant.
    virtual bool isDirectoryAccessibleWithPath(const std::string& path) const = 0;
    // False only when listing the folder is refused for lack of permission;
    // missing paths and plain files answer true.
    virtual bool isContentAccessibleOf(const std::string& path) const = 0;
    // On a network or a removable volume.
    virtual bool isFromRemoteVolume(const std::string& path) const = 0;
    // A file or folder exists at the path, symbolic links followed.
    virtual bool fileExistsAt(const std::string& path) const = 0;
    // The cached answer whether the home folder is granted; reads no disk.
    virtual bool isHomeFolderAccessible() const = 0;
    // Shows the grant panel as a sheet on `window`. `completion` runs on the
    // main thread at most once, true when the home folder became accessible.
    virtual void grantAccessToHomeFolderWithWindow(platform::WindowRef window,
                                                   std::function<void(bool)> completion) = 0;
};

}  // namespace tdl::filetree
