#pragma once

#include <string>

namespace tdl::filetree {

// What the access controller needs of the folder-grant manager: the grants
// kept across launches and the cached home-folder flag. The process's one
// grant manager provides it; tests give a fake.
class AccessGrantStore {
public:
    virtual ~AccessGrantStore() = default;

    // The user's home folder, as the user folders give it.
    virtual std::string getUserFolderPath() const = 0;
    // Stores the grant of `path`; refreshes the home flag for the home folder.
    virtual void saveAccessToPath(const std::string& path) = 0;
    // Drops the grant stored under `path`, if any.
    virtual void forgetAccessToPath(const std::string& path) = 0;
    // Reopens every stored grant; blocks until all are done.
    virtual void restoreAccessToFolders() = 0;
    // Recomputes the cached home-folder flag.
    virtual void updateIsUserFolderAccessibleCachedValue() = 0;
    // The cached flag; safe from any thread.
    virtual bool isUserFolderAccessibleCachedValue() const = 0;
    // Readable directly, or through the path's stored grant.
    virtual bool isPathAccessible(const std::string& path) const = 0;
};

}  // namespace tdl::filetree
