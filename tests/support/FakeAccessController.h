#pragma once

#include "filetree/access/FileSystemAccessController.h"

#include <atomic>
#include <set>
#include <string>
#include <sys/stat.h>

namespace tdl::testsupport {

// Existence from the real file system; a folder in `unlistable` cannot be read
// (as root nothing else can be made unreadable). Set `unlistable` before use.
class FakeAccessController final : public filetree::FileSystemAccessController {
public:
    std::atomic<bool> homeAccessible{true};
    std::set<std::string> unlistable;

    bool isDirectoryAccessibleWithPath(const std::string& path) const override { return !unlistable.count(path); }
    bool isContentAccessibleOf(const std::string& path) const override { return !unlistable.count(path); }
    bool isFromRemoteVolume(const std::string&) const override { return false; }
    bool fileExistsAt(const std::string& path) const override
    {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0;
    }
    bool isHomeFolderAccessible() const override { return homeAccessible; }
    void grantAccessToHomeFolderWithWindow(platform::WindowRef, std::function<void(bool)> completion) override
    {
        completion(false);
    }
};

}  // namespace tdl::testsupport
