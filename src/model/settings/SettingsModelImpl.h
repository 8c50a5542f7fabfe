#pragma once

#include "filetree/access/FileSystemAccessController.h"
#include "foundation/Executor.h"
#include "foundation/PreferenceItem.h"
#include "foundation/WeakObjects.h"
#include "model/settings/SettingsModel.h"
#include "model/settings/StashStorageItem.h"
#include "platform/api/PathsGenerator.h"

#include <functional>
#include <memory>
#include <mutex>

namespace tdl::model {

// The user's scan settings in the standard user defaults: folder lists and the
// minimum size are written on every change, category switches are staged and
// become effective at applyChanges() (start of a scan) and willTerminate().
//
// Used from the main thread (settings window), the model queue and category
// operations: every read and write of the state is under m_mutex, and no
// listener is ever called with it held.
//
// Made with a resolution queue (the application), the stored scan folders are
// resolved there and handed as one finished result to the main queue, which
// installs them; reading the scan lists before that is a fault (debug builds
// assert), and a change of them waits for it.
class SettingsModelImpl final : public SettingsModel, public std::enable_shared_from_this<SettingsModelImpl> {
public:
    // Stores the folder grant of a scan folder the user added.
    using KeepAccessToPath = std::function<void(const std::string& path)>;
    // Drops the grant of a scan folder that left the list (never called for
    // the home folder, whose grant is the user's consent to any scan).
    using ForgetAccessToPath = std::function<void(const std::string& path)>;

    // `mainQueue` carries the hasUnappliedChanges notifications and the
    // resolved scan folders; `paths` gives the home and Downloads folders of
    // the defaults. The stored scan folders (tens of thousands of paths to
    // look up) are resolved on `resolutionQueue` and installed on the main
    // queue; without one, here, before the model is returned.
    static std::shared_ptr<SettingsModelImpl> create(
        std::shared_ptr<const filetree::FileSystemAccessController> accessController,
        std::shared_ptr<foundation::Executor> mainQueue, std::shared_ptr<const platform::PathsGenerator> paths,
        KeepAccessToPath keepAccessToPath, ForgetAccessToPath forgetAccessToPath = {},
        std::shared_ptr<foundation::Executor> resolutionQueue = nullptr);

    void whenScanFoldersResolved(std::function<void()> body) override;

    bool isCategoryEnabled(DisplayElement element, bool appliedOnly) const override;
    void setCategory(DisplayElement element, bool enabled) override;
    bool hasEnabledCategory() const override;

    std::vector<std::string> scanDirectoriesPaths() const override;
    std::vector<std::string> downloadDirectoriesPaths() const override;
    std::vector<std::string> uniqueScanDirectoriesPaths() const override;
    bool hasUnappliedChanges() const override;

    std::shared_ptr<CategoriesChangesListener> categoriesListener() const override;
    void setCategoriesListener(const std::shared_ptr<CategoriesChangesListener>& listener) override;
    void addChangesListener(const std::shared_ptr<SettingModelChangesListener>& listener) override;
    void removeChangesListener(const SettingModelChangesListener* listener) override;

    void addScanPath(const std::string& path) override;
    void removeScanPath(const std::string& path) override;
    void addDownloadPath(const std::string& path, bool silently) override;
    void removeDownloadPath(const std::string& path) override;

    std::int64_t minDuplicateFilesSize() const override;
    void setMinDuplicateFilesSize(std::int64_t bytes) override;

    filetree::FoldersAccessValidationResult foldersAccessValidationResult() const override;
    void resetToDefaults() override;
    std::string homeFolder() const override;
    void willTerminate() override;

    // Staged category switches become the applied ones. The model calls it at
    // the start of every scan.
    void applyChanges();

    // Every setting at its default, staged switches counting.
    bool isDefault() const;

private:
    struct Token {};

public:
    SettingsModelImpl(Token, std::shared_ptr<const filetree::FileSystemAccessController> accessController,
                      std::shared_ptr<foundation::Executor> mainQueue,
                      std::shared_ptr<const platform::PathsGenerator> paths, KeepAccessToPath keepAccessToPath,
                      ForgetAccessToPath forgetAccessToPath, bool resolveScanFoldersLater);

private:
    // The scan list and its unique folders, as the store holds them once resolved.
    struct ScanFolders {
        std::vector<std::string> paths;
        std::vector<std::string> unique;
    };
    // Reads the list stored under `key` (or takes `defaults`) and resolves it;
    // writes the resolved spellings back when they differ. Any thread, no lock:
    // reads the store and the disk.
    static ScanFolders resolveStoredScanFolders(const std::string& key, const std::vector<std::string>& defaults);
    // Posts the resolution to `queue`; the result comes back on the main queue.
    void resolveScanFoldersOn(foundation::Executor& queue);
    // On the main queue: the resolved lists become the model's, then the
    // bodies that waited for them run.
    void installResolvedScanFolders(ScanFolders folders);
    // Until the stored folders are resolved, a change of the folder lists waits
    // for them (it would otherwise be made to an empty list and then be lost):
    // true when `change` was kept for later.
    bool deferUntilResolved(std::function<void(SettingsModelImpl&)> change);

    // The callers hold m_mutex.
    void loadSettingsLocked();
    void loadScanPathsLocked();
    void loadDownloadPathsLocked();
    void setScanDirectoriesPathsLocked(std::vector<std::string> paths);
    void setDownloadDirectoriesPathsLocked(std::vector<std::string> paths);
    bool isDefaultLocked() const;
    bool isCategoryEnabledLocked(DisplayElement element, bool appliedOnly) const;
    // Stores the flag; the caller then posts the notification (outside the lock).
    void setHasUnappliedChangesLocked(bool value);
    void postHasUnappliedChangesChanged();
    static void resetAlerts();
    // Drops the grants of the folders of `before` that `after` no longer lists. Outside the lock.
    void forgetRemovedFolders(const std::vector<std::string>& before, const std::vector<std::string>& after) const;

    const std::shared_ptr<const filetree::FileSystemAccessController> m_accessController;
    const std::shared_ptr<foundation::Executor> m_mainQueue;
    const std::shared_ptr<const platform::PathsGenerator> m_paths;
    const KeepAccessToPath m_keepAccessToPath;
    const ForgetAccessToPath m_forgetAccessToPath;
    const std::string m_pathsSaveKey = "pathsSaveKey";
    const std::string m_downloadPathsSaveKey = "downloadPathsKey";
    std::vector<std::string> m_defaultScanPaths;
    std::vector<std::string> m_defaultDownloadPaths;

    mutable std::mutex m_mutex;
    foundation::WeakObjects<SettingModelChangesListener> m_changesListeners;
    std::weak_ptr<CategoriesChangesListener> m_categoriesListener;
    bool m_hasUnappliedChanges = false;
    // False from a start with a resolution queue until the resolved lists are
    // installed (on the main queue); the scan lists below are empty until then.
    bool m_scanFoldersResolved = true;
    std::vector<std::function<void()>> m_waitingForScanFolders;
    std::vector<std::string> m_uniqueScanDirectoriesPaths;
    std::vector<std::string> m_scanDirectoriesPaths;
    std::vector<std::string> m_downloadDirectoriesPaths;
    std::unique_ptr<StashStorageItem<std::string, bool>> m_categoryScanItem;
    // PreferenceItem caches its value: mutable for reads under the lock.
    mutable foundation::PreferenceItem<std::int64_t> m_minDuplicateFilesSizeItem;
};

}  // namespace tdl::model
