/*
 * Records which folders the user granted and checks later that each path still leads to the same
 * folder. Saving asks the probe for the folder's identity and writes it to the settings; restoring
 * reads the record back and compares it with the identity found now. The readability tests build
 * on that comparison, while the home folder is judged by file system permissions alone. Its result
 * is cached in an atomic flag, and each refresh of the flag is followed by a call to the
 * listeners.
 */
#include "filetree/access/DiskAccessRestoreManager.h"

#include <algorithm>
#include <thread>

namespace tdl::filetree {

using foundation::StoredDictionary;
using foundation::StoredValue;
using platform::AccessMode;
using platform::FolderIdentity;

namespace {

// These names are part of the stored format: after a change to one of them, records already saved
// would no longer decode and their grants would be lost.
constexpr const char* kCanonicalPathField = "canonicalPath";
constexpr const char* kDeviceField = "device";
constexpr const char* kInodeField = "inode";

}  // namespace

DiskAccessRestoreManager::DiskAccessRestoreManager(std::shared_ptr<foundation::SettingsStore> defaults,
                                                   std::string homeFolder,
                                                   std::shared_ptr<const platform::FolderAccessProbe> probe,
                                                   std::shared_ptr<foundation::Executor> mainQueue)
    : m_defaults(std::move(defaults)), m_homeFolder(std::move(homeFolder)), m_probe(std::move(probe)),
      m_mainQueue(std::move(mainQueue))
{}

DiskAccessRestoreManager::~DiskAccessRestoreManager() = default;

StoredValue DiskAccessRestoreManager::grantRecord(const FolderIdentity& identity)
{
    // The integers are the bits of the unsigned values: the store holds signed 64 bits.
    return StoredDictionary{{kCanonicalPathField, identity.canonicalPath},
                            {kDeviceField, static_cast<std::int64_t>(identity.device)},
                            {kInodeField, static_cast<std::int64_t>(identity.inode)}};
}

std::optional<FolderIdentity> DiskAccessRestoreManager::identityFromGrantRecord(const StoredValue& value)
{
    const auto* record = std::get_if<StoredDictionary>(&value.value);
    // The size test together with the three lookups below accepts exactly the fields that
    // grantRecord() writes; a record with an extra field is refused.
    if (!record || record->size() != 3)
        return std::nullopt;
    const auto field = [&](const char* name) -> const StoredValue* {
        const auto found = record->find(name);
        return found == record->end() ? nullptr : &found->second;
    };
    const auto* path = field(kCanonicalPathField);
    const auto* device = field(kDeviceField);
    const auto* inode = field(kInodeField);
    if (!path || !device || !inode)
        return std::nullopt;
    const auto* pathText = std::get_if<std::string>(&path->value);
    const auto* deviceNumber = std::get_if<std::int64_t>(&device->value);
    const auto* inodeNumber = std::get_if<std::int64_t>(&inode->value);
    // A canonical path is absolute, so an empty or relative one marks the value as no grant.
    if (!pathText || pathText->empty() || pathText->front() != '/' || !deviceNumber || !inodeNumber)
        return std::nullopt;
    // The casts undo those of grantRecord() bit for bit: an inode with its top bit set is stored
    // as a negative number and comes back unchanged.
    return FolderIdentity{*pathText, static_cast<std::uint64_t>(*deviceNumber),
                          static_cast<std::uint64_t>(*inodeNumber)};
}

void DiskAccessRestoreManager::saveAccessToPath(const std::string& path)
{
    // When the path names nothing, a record saved earlier under the same key is left in place.
    if (const auto identity = m_probe->identify(path)) {
        m_defaults->setObject(userDefaultKeyForPath(path), grantRecord(*identity));
        m_defaults->synchronize();
    }
    // Outside the identity test on purpose of freshness: the flag depends on the folder's
    // permissions, not on the record.
    if (path == m_homeFolder)
        updateIsUserFolderAccessibleCachedValue();
}

void DiskAccessRestoreManager::forgetAccessToPath(const std::string& path)
{
    m_defaults->removeObject(userDefaultKeyForPath(path));
    m_defaults->synchronize();
    if (path == m_homeFolder)
        updateIsUserFolderAccessibleCachedValue();
}

std::optional<std::string> DiskAccessRestoreManager::restoreSavedAccessToPath(const std::string& path) const
{
    return restoreSavedAccessByKey(userDefaultKeyForPath(path));
}

std::optional<std::string> DiskAccessRestoreManager::restoreSavedAccessByKey(const std::string& key) const
{
    // Only grant keys: another setting's value must never pass for a grant.
    if (!key.starts_with(kAccessPathKeyPrefix))
        return std::nullopt;
    // The key "access_path:/data/x" gives "/data/x", the path as the caller first wrote it, links
    // unresolved.
    const std::string path = key.substr(kAccessPathKeyPrefix.size());
    if (!m_probe->exists(path))
        return std::nullopt;
    const auto stored = m_defaults->objectForKey(key);
    if (!stored)
        return std::nullopt;
    const auto granted = identityFromGrantRecord(*stored);
    if (!granted)
        return std::nullopt;
    // The key's path must still name the granted folder itself: same place
    // once links are resolved, same file system object.
    const auto current = m_probe->identify(path);
    // If "/data/x" was granted as inode 50 and is later deleted and made anew as inode 71, the
    // grant no longer holds, though the path reads the same.
    if (!current || *current != *granted)
        return std::nullopt;
    return granted->canonicalPath;
}

bool DiskAccessRestoreManager::isPathHasAccessMode(const std::string& path, AccessMode mode) const
{
    return !path.empty() && m_probe->hasAccessMode(path, mode);
}

bool DiskAccessRestoreManager::isPathAccessibleWithSavedAccess(const std::string& path) const
{
    const auto resolved = restoreSavedAccessToPath(path);
    // The test runs on the resolved path, and the grant alone is not enough: the file system must
    // allow reading too.
    return resolved && isPathHasAccessMode(*resolved, AccessMode::read);
}

bool DiskAccessRestoreManager::isPathAccessible(const std::string& path) const
{
    // The direct test first: a readable path never touches the defaults.
    return isPathHasAccessMode(path, AccessMode::read) || isPathAccessibleWithSavedAccess(path);
}

bool DiskAccessRestoreManager::isUserFolderAccessibleNotCachedValue() const
{
    // Listing needs the search bit as well as the read bit.
    return isPathHasAccessMode(m_homeFolder, AccessMode::read) &&
        isPathHasAccessMode(m_homeFolder, AccessMode::execute);
}

void DiskAccessRestoreManager::updateIsUserFolderAccessibleCachedValue()
{
    // The flag is stored before anyone is told, so a listener that reads the cached value gets the
    // new one. Listeners are told even when the value did not change.
    m_isUserFolderAccessibleCachedValue.store(isUserFolderAccessibleNotCachedValue());
    notifyListeners();
}

void DiskAccessRestoreManager::notifyListeners()
{
    if (!m_mainQueue) {
        m_listeners.forEach([&](DiskAccessRestoreManagerListener& listener) {
            listener.userFolderAccessibleCachedValueUpdated(*this);
        });
        return;
    }
    // The call may run after the manager is gone, so it holds only a weak reference and then does
    // nothing. This relies on a shared_ptr owning the manager; otherwise the weak reference is
    // empty and no listener is told.
    m_mainQueue->async([weak = weak_from_this()] {
        if (const auto self = weak.lock())
            self->m_listeners.forEach([&](DiskAccessRestoreManagerListener& listener) {
                listener.userFolderAccessibleCachedValueUpdated(*self);
            });
    });
}

void DiskAccessRestoreManager::addListener(const std::shared_ptr<DiskAccessRestoreManagerListener>& listener)
{
    m_listeners.add(listener);
}

void DiskAccessRestoreManager::removeListener(const DiskAccessRestoreManagerListener* listener)
{
    m_listeners.remove(listener);
}

foundation::OperationQueue& DiskAccessRestoreManager::accessRestorationQueue()
{
    // The lock makes sure that two threads asking at once get the same queue.
    std::lock_guard lock(m_queueMutex);
    if (!m_accessRestorationQueue) {
        // hardware_concurrency() may return 0 when the count is unknown, hence the minimum of one.
        const int width = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        m_accessRestorationQueue =
            std::make_unique<foundation::OperationQueue>("DiskAccessRestoreManager.accessRestorationQueue", width);
    }
    return *m_accessRestorationQueue;
}

void DiskAccessRestoreManager::restoreAccessToFolders()
{
    // Both flags are refreshed before the stored grants are checked, so they do not depend on the
    // outcome of the parallel pass.
    m_accessToApplications.store(isApplicationsFolderAccessibleNotCachedValue());
    updateIsUserFolderAccessibleCachedValue();

    auto& queue = accessRestorationQueue();
    // Operations left from earlier use of the queue finish before new ones are added.
    queue.waitUntilAllOperationsAreFinished();
    for (const auto& key : m_defaults->allKeys()) {
        if (!key.starts_with(kAccessPathKeyPrefix))
            continue;
        const auto value = m_defaults->objectForKey(key);
        // Values that cannot be grant records are dropped here, before they cost an operation; the
        // full check of the fields happens in restoreSavedAccessByKey().
        if (!value || !std::holds_alternative<StoredDictionary>(value->value))
            continue;
        // `this` outlives the operation: this call waits for it below.
        queue.addOperation([this, key] { (void)restoreSavedAccessByKey(key); });
    }
    // The result of each check is discarded, so this pass changes no record: a grant that no
    // longer holds stays stored and is refused again at its next use.
    queue.waitUntilAllOperationsAreFinished();
}

}  // namespace tdl::filetree
