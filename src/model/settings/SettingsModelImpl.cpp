/*
 * Keeps the scan settings in memory under one mutex and writes folder list changes through to the
 * standard settings store. Stored scan folders are resolved either while the model is built or on
 * a separate queue; in the second case, changes to the scan list and resets wait in a queue until
 * the main queue installs the result. Methods ending in Locked expect the caller to hold m_mutex,
 * while callbacks, listeners and folder validation run after it is released. Category switches are
 * staged until applyChanges or willTerminate commits them, whereas folder lists are stored at
 * once. Changes that count as unapplied raise one shared flag, and its listeners are told through
 * the main queue.
 */
#include "model/settings/SettingsModelImpl.h"

#include "filetree/access/FoldersAccessValidator.h"
#include "foundation/SettingsStore.h"
#include "model/app/SizeLimits.h"
#include "model/settings/ScanFolderPaths.h"

#include <algorithm>
#include <cassert>

namespace tdl::model {

namespace {

constexpr const char* kCategoryScanKey = "categoryScanKey";
constexpr const char* kMinDuplicateFilesSizeKey = "minDuplicateFilesSizeKey";

// The array under `key` when every element is a string; nothing otherwise.
std::optional<std::vector<std::string>> readStringArray(const std::string& key)
{
    const auto stored = foundation::SettingsStore::standard()->objectForKey(key);
    if (!stored)
        return std::nullopt;
    // A missing key and a value of another type look the same to the caller, but a stored empty
    // array yields an empty list. The download list relies on that difference.
    const auto* array = std::get_if<foundation::StoredArray>(&stored->value);
    if (!array)
        return std::nullopt;
    std::vector<std::string> paths;
    paths.reserve(array->size());
    for (const auto& element : *array) {
        const auto* text = std::get_if<std::string>(&element.value);
        // One element of another type rejects the whole list: an array of "/a" and a number gives
        // nothing, not a list holding just "/a".
        if (!text)
            return std::nullopt;
        paths.push_back(*text);
    }
    return paths;
}

void writeStringArray(const std::string& key, const std::vector<std::string>& paths)
{
    foundation::StoredArray array;
    array.reserve(paths.size());
    for (const auto& path : paths)
        array.emplace_back(path);
    foundation::SettingsStore::standard()->setObject(key, foundation::StoredValue(std::move(array)));
}

}  // namespace

// A null resolutionQueue makes the constructor resolve the scan folders on the calling thread.
// With a queue, the work is started from here and not from the constructor, because weak_from_this
// gives an empty pointer until a shared_ptr owns the model.
std::shared_ptr<SettingsModelImpl> SettingsModelImpl::create(
    std::shared_ptr<const filetree::FileSystemAccessController> accessController,
    std::shared_ptr<foundation::Executor> mainQueue, std::shared_ptr<const platform::PathsGenerator> paths,
    KeepAccessToPath keepAccessToPath, ForgetAccessToPath forgetAccessToPath,
    std::shared_ptr<foundation::Executor> resolutionQueue)
{
    auto model = std::make_shared<SettingsModelImpl>(Token{}, std::move(accessController), std::move(mainQueue),
                                                     std::move(paths), std::move(keepAccessToPath),
                                                     std::move(forgetAccessToPath), resolutionQueue != nullptr);
    if (resolutionQueue)
        model->resolveScanFoldersOn(*resolutionQueue);
    return model;
}

// The default lists are built through m_paths, since the parameter has already been moved from.
// That requires m_paths to be declared before both default lists in the class, as members are
// initialised in declaration order.
SettingsModelImpl::SettingsModelImpl(Token,
                                     std::shared_ptr<const filetree::FileSystemAccessController> accessController,
                                     std::shared_ptr<foundation::Executor> mainQueue,
                                     std::shared_ptr<const platform::PathsGenerator> paths,
                                     KeepAccessToPath keepAccessToPath, ForgetAccessToPath forgetAccessToPath,
                                     bool resolveScanFoldersLater)
    : m_accessController(std::move(accessController)), m_mainQueue(std::move(mainQueue)), m_paths(std::move(paths)),
      m_keepAccessToPath(std::move(keepAccessToPath)),
      m_forgetAccessToPath(std::move(forgetAccessToPath)), m_defaultScanPaths{ScanFolderPaths::canonical(
                                                               m_paths->getHomeDirectory())},
      m_defaultDownloadPaths{m_paths->buildUserDownloadsDirectory()},
      m_minDuplicateFilesSizeItem(minDuplicateSizeDefault, kMinDuplicateFilesSizeKey)
{
    m_categoryScanItem = std::make_unique<StashStorageItem<std::string, bool>>(kCategoryScanKey, true,
                                                                               foundation::SettingsStore::standard());
    std::lock_guard lock(m_mutex);
    if (resolveScanFoldersLater) {
        m_scanFoldersResolved = false;
        // Download folders are taken as stored, with no links to resolve, so they are ready even
        // while the scan folders are still pending.
        loadDownloadPathsLocked();
    } else {
        loadSettingsLocked();
    }
}

// --- loading ---------------------------------------------------------------

void SettingsModelImpl::loadSettingsLocked()
{
    loadScanPathsLocked();
    loadDownloadPathsLocked();
}

// Uses nothing of a model but its arguments, so it can run on the resolving thread without
// m_mutex. For example, stored "Documents", "/data/" and "/data/in" lose the relative entry and
// become "/data" and "/data/in"; the unique list is then just "/data" if both lie on one device.
// As the result differs from what was stored, it is written back.
SettingsModelImpl::ScanFolders SettingsModelImpl::resolveStoredScanFolders(const std::string& key,
                                                                           const std::vector<std::string>& defaults)
{
    // A missing or malformed list is treated as empty here, which leads to the defaults below.
    const auto stored = readStringArray(key).value_or(std::vector<std::string>{});
    auto paths = stored;
    // A scan folder is absolute; any other entry ("../..", "Documents") would
    // be read against whatever the working directory happens to be.
    std::erase_if(paths, [](const std::string& path) { return !ScanFolderPaths::isAbsolute(path); });
    if (paths.empty())
        paths = defaults;
    ScanFolders folders;
    // Lists written by earlier versions may hold other spellings of a folder.
    folders.paths = ScanFolderPaths::canonicalFolders(paths);
    folders.unique = ScanFolderPaths::uniqueFolders(folders.paths);
    // The comparison is with the list as it was read, before relative entries were dropped. An
    // already canonical list costs no write, while substituted defaults are saved.
    if (folders.paths != stored)
        writeStringArray(key, folders.paths);
    return folders;
}

void SettingsModelImpl::loadScanPathsLocked()
{
    auto folders = resolveStoredScanFolders(m_pathsSaveKey, m_defaultScanPaths);
    m_scanDirectoriesPaths = std::move(folders.paths);
    m_uniqueScanDirectoriesPaths = std::move(folders.unique);
}

void SettingsModelImpl::resolveScanFoldersOn(foundation::Executor& queue)
{
    // The task holds the model weakly and its inputs by value: a model let go
    // meanwhile is not kept alive by, nor destroyed on, the resolving thread.
    queue.async(
        [weak = weak_from_this(), key = m_pathsSaveKey, defaults = m_defaultScanPaths, mainQueue = m_mainQueue] {
            // Skips the disk work for a model that is already gone. If the model goes away later,
            // the stored list may still be rewritten, but nothing is installed.
            if (weak.expired())
                return;
            auto folders = resolveStoredScanFolders(key, defaults);
            // The lists are handed over on the main queue, so the waiting bodies run there too.
            // The lambda is mutable because a captured value can't otherwise be moved out.
            mainQueue->async([weak, folders = std::move(folders)]() mutable {
                if (auto self = weak.lock())
                    self->installResolvedScanFolders(std::move(folders));
            });
        });
}

// The lists, the flag and the swap of the waiting queue change under one lock. A concurrent
// whenScanFoldersResolved therefore either queues its body before the swap or sees the flag set
// and runs it itself; no body is left behind in the queue.
void SettingsModelImpl::installResolvedScanFolders(ScanFolders folders)
{
    std::vector<std::function<void()>> waiting;
    {
        std::lock_guard lock(m_mutex);
        m_scanDirectoriesPaths = std::move(folders.paths);
        m_uniqueScanDirectoriesPaths = std::move(folders.unique);
        m_scanFoldersResolved = true;
        waiting.swap(m_waitingForScanFolders);
    }
    // Run without the lock, because deferred changes call public methods that take m_mutex
    // themselves.
    for (auto& body : waiting)
        body();
}

void SettingsModelImpl::whenScanFoldersResolved(std::function<void()> body)
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_scanFoldersResolved) {
            m_waitingForScanFolders.push_back(std::move(body));
            return;
        }
    }
    // Reached with the lock released, so the body may call the list getters.
    body();
}

// Returns true when the change was queued and the caller must return, false when the caller should
// carry on itself. A queued change calls the same public method again; by then the flag is set, so
// it goes straight through. Checking the flag and queueing share one lock, so the resolved lists
// can't be installed in between.
bool SettingsModelImpl::deferUntilResolved(std::function<void(SettingsModelImpl&)> change)
{
    std::lock_guard lock(m_mutex);
    if (m_scanFoldersResolved)
        return false;
    // The model owns this queue, so a strong pointer captured here would make the model keep
    // itself alive.
    m_waitingForScanFolders.push_back([weak = weak_from_this(), change = std::move(change)] {
        if (auto self = weak.lock())
            change(*self);
    });
    return true;
}

void SettingsModelImpl::loadDownloadPathsLocked()
{
    auto paths = readStringArray(m_downloadPathsSaveKey);
    // Defaults replace a missing or malformed list only. An empty list that was stored stays
    // empty, unlike the scan list, where empty also means defaults.
    setDownloadDirectoriesPathsLocked(paths ? std::move(*paths) : m_defaultDownloadPaths);
}

// Expects canonical paths. The unique list is rebuilt with each change, so the two lists can't
// drift apart; assigning m_scanDirectoriesPaths directly would skip both the save and the rebuild.
void SettingsModelImpl::setScanDirectoriesPathsLocked(std::vector<std::string> paths)
{
    m_scanDirectoriesPaths = std::move(paths);
    writeStringArray(m_pathsSaveKey, m_scanDirectoriesPaths);
    m_uniqueScanDirectoriesPaths = ScanFolderPaths::uniqueFolders(m_scanDirectoriesPaths);
}

void SettingsModelImpl::setDownloadDirectoriesPathsLocked(std::vector<std::string> paths)
{
    m_downloadDirectoriesPaths = std::move(paths);
    writeStringArray(m_downloadPathsSaveKey, m_downloadDirectoriesPaths);
}

// --- the unapplied-changes flag ---------------------------------------------

bool SettingsModelImpl::hasUnappliedChanges() const
{
    std::lock_guard lock(m_mutex);
    return m_hasUnappliedChanges;
}

// Posts a notification even when the value stays the same, so two changes in a row produce two
// calls to the listeners.
void SettingsModelImpl::setHasUnappliedChangesLocked(bool value)
{
    m_hasUnappliedChanges = value;
    postHasUnappliedChangesChanged();
}

// The notification carries no value: a listener that asks the model sees the flag as it is when
// the task runs. If the flag is raised and cleared before the main queue gets to it, both
// notifications find it cleared.
void SettingsModelImpl::postHasUnappliedChangesChanged()
{
    std::weak_ptr<SettingsModelImpl> weakSelf = weak_from_this();
    m_mainQueue->async([weakSelf] {
        auto self = weakSelf.lock();
        if (!self)
            return;
        foundation::WeakObjects<SettingModelChangesListener> listeners;
        {
            std::lock_guard lock(self->m_mutex);
            // Listeners are called on a copy after the lock is released, so they can read the
            // settings or remove themselves without waiting on m_mutex.
            listeners = self->m_changesListeners;
        }
        listeners.forEach([&](SettingModelChangesListener& listener) { listener.hasUnappliedChangesChanged(*self); });
    });
}

// --- categories -------------------------------------------------------------

bool SettingsModelImpl::isCategoryEnabledLocked(DisplayElement element, bool appliedOnly) const
{
    return m_categoryScanItem->value(std::string(settingsStoreKey(element)), appliedOnly);
}

bool SettingsModelImpl::isCategoryEnabled(DisplayElement element, bool appliedOnly) const
{
    std::lock_guard lock(m_mutex);
    return isCategoryEnabledLocked(element, appliedOnly);
}

// Stages the switch and compares it with the applied value, not with the previously staged one.
// With a category applied as on, switching it off raises the flag, while setting it on when
// nothing else is pending leaves the flag alone.
void SettingsModelImpl::setCategory(DisplayElement element, bool enabled)
{
    std::shared_ptr<CategoriesChangesListener> listener;
    {
        std::lock_guard lock(m_mutex);
        const bool applied = isCategoryEnabledLocked(element, true);
        m_categoryScanItem->setValue(enabled, std::string(settingsStoreKey(element)));
        listener = m_categoriesListener.lock();
        // Switching back to the applied value does not clear the flag.
        if (applied != enabled)
            setHasUnappliedChangesLocked(true);
    }
    // Called without the lock so that the listener can query the model. It is told on each call,
    // even if the switch already had this value.
    if (listener)
        listener->categoriesChanged(*this);
}

bool SettingsModelImpl::hasEnabledCategory() const
{
    // One lock covers the whole pass, so the answer can't mix switches from before and after a
    // concurrent change.
    std::lock_guard lock(m_mutex);
    return std::any_of(allDisplayElements.begin(), allDisplayElements.end(),
                       [&](DisplayElement element) { return isCategoryEnabledLocked(element, false); });
}

// Only the category switches need committing, as folder list changes were stored when they were
// made. The flag covers those changes as well, so clearing it here settles them too.
void SettingsModelImpl::applyChanges()
{
    std::lock_guard lock(m_mutex);
    m_categoryScanItem->applyChanges();
    setHasUnappliedChangesLocked(false);
}

void SettingsModelImpl::willTerminate()
{
    // Unlike applyChanges, this leaves the flag alone and notifies nobody.
    std::lock_guard lock(m_mutex);
    m_categoryScanItem->applyChanges();
}

// --- lists ------------------------------------------------------------------

std::vector<std::string> SettingsModelImpl::scanDirectoriesPaths() const
{
    std::lock_guard lock(m_mutex);
    // Callers must come through whenScanFoldersResolved. Where assertions are compiled out, an
    // early caller would get a list that has not been filled yet.
    assert(m_scanFoldersResolved);
    return m_scanDirectoriesPaths;
}

std::vector<std::string> SettingsModelImpl::downloadDirectoriesPaths() const
{
    std::lock_guard lock(m_mutex);
    return m_downloadDirectoriesPaths;
}

std::vector<std::string> SettingsModelImpl::uniqueScanDirectoriesPaths() const
{
    std::lock_guard lock(m_mutex);
    assert(m_scanFoldersResolved);
    return m_uniqueScanDirectoriesPaths;
}

// Looks for the folder twice, because the lock is released in between to keep the access grant. A
// folder nested in a listed one is still added here; only the unique list leaves it out.
void SettingsModelImpl::addScanPath(const std::string& path)
{
    if (!ScanFolderPaths::isAbsolute(path))
        return;
    // The path is captured by value, since the caller's string may be gone by the time the change
    // runs.
    if (deferUntilResolved([path](SettingsModelImpl& self) { self.addScanPath(path); }))
        return;
    const auto canonical = ScanFolderPaths::canonical(path);
    {
        // This first check avoids recording a grant again for a folder that is already listed.
        std::lock_guard lock(m_mutex);
        const bool listed =
            std::any_of(m_scanDirectoriesPaths.begin(), m_scanDirectoriesPaths.end(),
                        [&](const std::string& p) { return ScanFolderPaths::isSameFolder(p, canonical); });
        if (listed)
            return;
    }
    // The folder was granted through a panel: keep that grant. Outside the
    // lock: it writes the defaults and may take its own locks.
    if (m_keepAccessToPath)
        m_keepAccessToPath(canonical);
    std::lock_guard lock(m_mutex);
    // Another thread may have added it meanwhile.
    const bool listed = std::any_of(m_scanDirectoriesPaths.begin(), m_scanDirectoriesPaths.end(),
                                    [&](const std::string& p) { return ScanFolderPaths::isSameFolder(p, canonical); });
    if (listed)
        return;
    auto paths = m_scanDirectoriesPaths;
    paths.push_back(canonical);
    setScanDirectoriesPathsLocked(std::move(paths));
    setHasUnappliedChangesLocked(true);
}

// Takes copies of the list before and after the change, so that access to the removed folders can
// be given up once the lock is released.
void SettingsModelImpl::removeScanPath(const std::string& path)
{
    if (deferUntilResolved([path](SettingsModelImpl& self) { self.removeScanPath(path); }))
        return;
    const auto canonical = ScanFolderPaths::canonical(path);
    std::vector<std::string> before;
    std::vector<std::string> after;
    {
        std::lock_guard lock(m_mutex);
        if (m_scanDirectoriesPaths.empty())
            return;
        before = m_scanDirectoriesPaths;
        auto paths = m_scanDirectoriesPaths;
        // The text as given is matched besides the resolved folder, so an entry can still be
        // removed by its listed name when that path now resolves somewhere else.
        std::erase_if(paths,
                      [&](const std::string& p) { return p == path || ScanFolderPaths::isSameFolder(p, canonical); });
        const bool changed = paths != m_scanDirectoriesPaths;
        after = paths;
        // The list is saved even if nothing matched; only the flag depends on a real change.
        // Removing the last folder stores an empty list, which the next load replaces with the
        // home folder.
        setScanDirectoriesPathsLocked(std::move(paths));
        if (changed)
            setHasUnappliedChangesLocked(true);
    }
    forgetRemovedFolders(before, after);
}

// Calls the forget callback for folders in the first list that are absent from the second,
// compared by exact text. With home, "/a" and "/b" before and just "/a" after, only "/b" is
// forgotten. Must run without m_mutex, as the callback is outside code.
void SettingsModelImpl::forgetRemovedFolders(const std::vector<std::string>& before,
                                             const std::vector<std::string>& after) const
{
    if (!m_forgetAccessToPath)
        return;
    for (const auto& folder : before) {
        // The home folder's grant is the consent to scan at all, not a record of this list.
        if (folder == homeFolder() || std::find(after.begin(), after.end(), folder) != after.end())
            continue;
        m_forgetAccessToPath(folder);
    }
}

// Entries are compared and kept by exact text, so "/a" and "/a/" count as two folders. A silent
// addition is still saved; it just doesn't raise the flag.
void SettingsModelImpl::addDownloadPath(const std::string& path, bool silently)
{
    std::lock_guard lock(m_mutex);
    if (std::find(m_downloadDirectoriesPaths.begin(), m_downloadDirectoriesPaths.end(), path) !=
        m_downloadDirectoriesPaths.end())
        return;
    auto paths = m_downloadDirectoriesPaths;
    paths.push_back(path);
    setDownloadDirectoriesPathsLocked(std::move(paths));
    if (!silently)
        setHasUnappliedChangesLocked(true);
}

void SettingsModelImpl::removeDownloadPath(const std::string& path)
{
    std::lock_guard lock(m_mutex);
    // With nothing to remove, the store is left untouched. Otherwise the list is written back even
    // when the path was not in it.
    if (m_downloadDirectoriesPaths.empty())
        return;
    auto paths = m_downloadDirectoriesPaths;
    std::erase(paths, path);
    const bool changed = paths != m_downloadDirectoriesPaths;
    setDownloadDirectoriesPathsLocked(std::move(paths));
    if (changed)
        setHasUnappliedChangesLocked(true);
}

// --- listeners --------------------------------------------------------------

std::shared_ptr<CategoriesChangesListener> SettingsModelImpl::categoriesListener() const
{
    std::lock_guard lock(m_mutex);
    // Gives null once the listener has been destroyed, as the model doesn't keep it alive.
    return m_categoriesListener.lock();
}

void SettingsModelImpl::setCategoriesListener(const std::shared_ptr<CategoriesChangesListener>& listener)
{
    std::lock_guard lock(m_mutex);
    m_categoriesListener = listener;
}

void SettingsModelImpl::addChangesListener(const std::shared_ptr<SettingModelChangesListener>& listener)
{
    std::lock_guard lock(m_mutex);
    m_changesListeners.add(listener);
}

void SettingsModelImpl::removeChangesListener(const SettingModelChangesListener* listener)
{
    std::lock_guard lock(m_mutex);
    m_changesListeners.remove(listener);
}

// --- minimum size -----------------------------------------------------------

std::int64_t SettingsModelImpl::minDuplicateFilesSize() const
{
    std::lock_guard lock(m_mutex);
    return m_minDuplicateFilesSizeItem.value();
}

void SettingsModelImpl::setMinDuplicateFilesSize(std::int64_t bytes)
{
    std::lock_guard lock(m_mutex);
    const auto old = m_minDuplicateFilesSizeItem.value();
    m_minDuplicateFilesSizeItem.setValue(bytes);
    // Setting the current size again doesn't count as a change.
    if (old != bytes)
        setHasUnappliedChangesLocked(true);
}

// --- validation, defaults ---------------------------------------------------

filetree::FoldersAccessValidationResult SettingsModelImpl::foldersAccessValidationResult() const
{
    // The getter takes the lock and returns a copy, so validation works on a snapshot and later
    // list changes don't affect it.
    const auto folders = uniqueScanDirectoriesPaths();
    // Reads the disk: outside the lock.
    return filetree::FoldersAccessValidator(m_accessController, m_paths).validate(folders);
}

std::string SettingsModelImpl::homeFolder() const
{
    // The constructor fills this list with exactly one entry, the canonical home folder, so
    // front() is valid. The list isn't changed afterwards, which is why no lock is taken.
    return m_defaultScanPaths.front();
}

// Order and spelling count: the scan list must be exactly the home folder. Staged switches count
// too, so a category switched off but not yet applied already makes the settings differ from the
// defaults.
bool SettingsModelImpl::isDefaultLocked() const
{
    assert(m_scanFoldersResolved);
    if (m_scanDirectoriesPaths != m_defaultScanPaths)
        return false;
    if (m_downloadDirectoriesPaths != m_defaultDownloadPaths)
        return false;
    for (auto element : allDisplayElements)
        if (!isCategoryEnabledLocked(element, false))
            return false;
    return m_minDuplicateFilesSizeItem.value() == minDuplicateSizeDefault;
}

bool SettingsModelImpl::isDefault() const
{
    std::lock_guard lock(m_mutex);
    return isDefaultLocked();
}

// Touches only the store and no members, so resetToDefaults can call it while holding m_mutex.
void SettingsModelImpl::resetAlerts()
{
    auto defaults = foundation::SettingsStore::standard();
    defaults->removeObject("SelectAllAwarenessPhotosessionGroup");
    defaults->removeObject("SelectAllAwarenessSameNameFilesGroup");
    // One select-all warning per category, in declaration order.
    for (const char* key :
         {"SelectAllAwarenessBiggestFiles", "SelectAllAwarenessDownloads", "SelectAllAwarenessInstallerPackages",
          "SelectAllAwarenessScreenshots", "SelectAllAwarenessDuplicates", "SelectAllAwarenessSameNameFiles",
          "SelectAllAwarenessPhotosessions"})
        defaults->removeObject(key);
    defaults->removeObject("AutoselectionNoneSelectedAlert");
}

// Clears the stored values, reloads, then gives up access to dropped folders and tells the
// listeners, in that order. If the scan folders are still being resolved, the whole reset waits,
// so that their late arrival can't overwrite the defaults.
void SettingsModelImpl::resetToDefaults()
{
    if (deferUntilResolved([](SettingsModelImpl& self) { self.resetToDefaults(); }))
        return;
    bool wasDefault = false;
    foundation::WeakObjects<SettingModelChangesListener> listeners;
    std::vector<std::string> before;
    std::vector<std::string> after;
    {
        std::lock_guard lock(m_mutex);
        // Must be read before anything is cleared; afterwards the settings would match the
        // defaults whatever they were before.
        wasDefault = isDefaultLocked();
        before = m_scanDirectoriesPaths;
        auto defaults = foundation::SettingsStore::standard();
        defaults->removeObject(m_pathsSaveKey);
        defaults->removeObject(m_downloadPathsSaveKey);
        defaults->removeObject(kMinDuplicateFilesSizeKey);
        resetAlerts();
        // Relies on the keys having been removed above: the reload finds no lists, falls back to
        // the defaults and writes those to the store. Loading first would bring the old folders
        // back.
        loadSettingsLocked();
        m_categoryScanItem->removeAll();
        m_minDuplicateFilesSizeItem.resetToDefault();
        // Copied under the lock so that the listeners can be called after it is released.
        listeners = m_changesListeners;
        after = m_scanDirectoriesPaths;
    }
    // The folders the reset took out of the list leave no record behind.
    forgetRemovedFolders(before, after);
    listeners.forEach([&](SettingModelChangesListener& listener) { listener.settingsWereReset(*this); });
    // Listeners hear of the reset in either case, but the flag is raised only if the reset changed
    // something.
    if (!wasDefault) {
        std::lock_guard lock(m_mutex);
        setHasUnappliedChangesLocked(true);
    }
}

}  // namespace tdl::model
