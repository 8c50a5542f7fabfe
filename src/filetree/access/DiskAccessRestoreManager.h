#pragma once

#include "filetree/access/AccessGrantStore.h"
#include "foundation/Executor.h"
#include "foundation/OperationQueue.h"
#include "foundation/SettingsStore.h"
#include "foundation/WeakObjects.h"
#include "platform/api/FolderAccessProbe.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace tdl::filetree {

class DiskAccessRestoreManager;

// Told after each refresh of the cached home-folder flag, on the main queue.
class DiskAccessRestoreManagerListener {
public:
    virtual ~DiskAccessRestoreManagerListener() = default;
    virtual void userFolderAccessibleCachedValueUpdated(const DiskAccessRestoreManager& manager) = 0;
};

// The user's access grants to folders, kept across launches.
//
// Linux has no sandbox and no security-scoped bookmark: a grant is a record
// of which folder the user chose, so that a folder moved away and replaced by
// another one (or a link repointed) does not inherit it. The record is stored
// in the user defaults under "access_path:" followed by the path exactly as
// the caller gave it, as a dictionary:
//     "canonicalPath" (string): the folder's path with every link resolved,
//     "device", "inode" (integers, the 64 bits of st_dev and st_ino).
// A grant resolves only while the key's path still names that folder (same
// canonical path, device and inode). Only keys with the prefix are read back.
// A grant does not make a folder readable that the file system refuses: the
// readability tests still ask access(2).
//
// The home folder is accessible when this process may list and read it: a
// grant is not needed for it. The grant-access screen is for a home folder
// the file system really refuses.
//
// Threads: the grant and refresh calls run on the main thread, the
// readability tests also on the model's queue; the start-up restoration runs
// its checks in parallel on accessRestorationQueue(). The cached flags are
// atomic. Listeners are added, removed and told on the main queue only.
class DiskAccessRestoreManager final : public AccessGrantStore,
                                       public std::enable_shared_from_this<DiskAccessRestoreManager> {
public:
    static constexpr std::string_view kAccessPathKeyPrefix = "access_path:";

    // `homeFolder` is the account's home folder (PathsGenerator). `mainQueue`
    // delivers the listeners' calls; without one they are told at once on
    // the refreshing thread.
    DiskAccessRestoreManager(std::shared_ptr<foundation::SettingsStore> defaults, std::string homeFolder,
                             std::shared_ptr<const platform::FolderAccessProbe> probe,
                             std::shared_ptr<foundation::Executor> mainQueue);
    ~DiskAccessRestoreManager() override;
    DiskAccessRestoreManager(const DiskAccessRestoreManager&) = delete;
    DiskAccessRestoreManager& operator=(const DiskAccessRestoreManager&) = delete;

    static std::string updateIsUserFolderAccessibleCachedValueNotificationName()
    {
        return "UpdateIsUserFolderAccessibleCachedValueNotificationName";
    }
    static std::string userDefaultKeyForPath(const std::string& path)
    {
        return std::string(kAccessPathKeyPrefix) + path;
    }
    static std::string getApplicationsFolderPath() { return "/Applications"; }
    static std::string getRootFolderPath() { return "/"; }

    std::string getUserFolderPath() const override { return m_homeFolder; }

    // Records a grant of the folder at `path` and synchronises the defaults;
    // nothing is stored when the path names nothing. Refreshes the home flag
    // when `path` is the home folder (compared exactly, case included),
    // whether or not a grant was stored.
    void saveAccessToPath(const std::string& path) override;
    void saveAccessToUserFolder() { saveAccessToPath(m_homeFolder); }
    // Removes the record stored under `path` (the key as it was saved) and
    // synchronises the defaults; the home flag is refreshed for the home folder.
    void forgetAccessToPath(const std::string& path) override;

    // Refreshes both cached flags, then checks every stored grant in
    // parallel and waits until all are done. Blocks the caller.
    void restoreAccessToFolders() override;

    // The canonical path of the folder granted under `path`'s key, when that
    // grant still holds; none otherwise.
    std::optional<std::string> restoreSavedAccessToPath(const std::string& path) const;
    // The same for a stored key; none for a key without "access_path:".
    std::optional<std::string> restoreSavedAccessByKey(const std::string& key) const;

    // Readable now, or readable through its grant.
    bool isPathAccessible(const std::string& path) const override;
    // Readable through its grant only: NO without a grant, even for a path
    // that can be read.
    bool isPathAccessibleWithSavedAccess(const std::string& path) const;
    // The path exists (links followed) and access(2) allows the mode.
    bool isPathHasAccessMode(const std::string& path, platform::AccessMode mode) const;

    // Recomputes the home flag, then tells the listeners on the main queue.
    void updateIsUserFolderAccessibleCachedValue() override;
    bool isUserFolderAccessibleCachedValue() const override { return m_isUserFolderAccessibleCachedValue.load(); }
    // The home folder can be listed and read now.
    bool isUserFolderAccessibleNotCachedValue() const;
    bool isApplicationsFolderAccessibleNotCachedValue() const
    {
        return isPathAccessibleWithSavedAccess(getApplicationsFolderPath());
    }
    // "/Applications" does not exist on Linux: this stays NO there.
    bool isApplicationsFolderAccessible() const { return m_accessToApplications.load(); }

    // Made on first use; as wide as the machine has cores.
    foundation::OperationQueue& accessRestorationQueue();

    void addListener(const std::shared_ptr<DiskAccessRestoreManagerListener>& listener);
    void removeListener(const DiskAccessRestoreManagerListener* listener);

    // The stored form of a grant, and back; none for any other value.
    static foundation::StoredValue grantRecord(const platform::FolderIdentity& identity);
    static std::optional<platform::FolderIdentity> identityFromGrantRecord(const foundation::StoredValue& value);

private:
    void notifyListeners();

    std::shared_ptr<foundation::SettingsStore> m_defaults;
    const std::string m_homeFolder;
    std::shared_ptr<const platform::FolderAccessProbe> m_probe;
    std::shared_ptr<foundation::Executor> m_mainQueue;

    std::atomic<bool> m_accessToApplications{false};
    std::atomic<bool> m_isUserFolderAccessibleCachedValue{false};

    std::mutex m_queueMutex;  // guards the creation of m_accessRestorationQueue
    std::unique_ptr<foundation::OperationQueue> m_accessRestorationQueue;

    foundation::WeakObjects<DiskAccessRestoreManagerListener> m_listeners;  // main queue only
};

}  // namespace tdl::filetree
