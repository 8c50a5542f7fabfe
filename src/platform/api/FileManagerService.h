#pragma once

#include <string>

namespace tdl::platform {

// Hands one listed file to the desktop's file manager. Paths are byte strings
// as the file system has them. Main thread; returns at once and never reports
// a failure (a missing file or file manager leaves the application as it was).
class FileManagerService {
public:
    virtual ~FileManagerService() = default;
    // A file-manager window on the folder that holds `path`, with the item selected.
    virtual void revealItem(const std::string& path) = 0;
    // The file manager's properties window of `path`.
    virtual void showItemProperties(const std::string& path) = 0;
};

}  // namespace tdl::platform
