#pragma once

#include "filetree/access/FoldersAccessValidationResult.h"
#include "model/app/DisplayElement.h"
#include "model/settings/PathNoAccessItem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tdl::model {

class SettingsModel;

// Which categories a scan covers. A category never switched reads on.
class CategoriesScanSettings {
public:
    virtual ~CategoriesScanSettings() = default;

    // With `appliedOnly` only the applied switches count; otherwise a staged
    // switch wins over the applied one.
    virtual bool isCategoryEnabled(DisplayElement element, bool appliedOnly) const = 0;
    virtual void setCategory(DisplayElement element, bool enabled) = 0;
    // Some category is on, staged switches counting.
    virtual bool hasEnabledCategory() const = 0;

    // The first category in declaration order whose applied switch is on.
    std::optional<DisplayElement> firstEnabledCategory() const;
};

// The settings window's listener. hasUnappliedChangesChanged arrives on the
// main queue; settingsWereReset on the thread that reset the settings.
class SettingModelChangesListener {
public:
    virtual ~SettingModelChangesListener() = default;
    virtual void hasUnappliedChangesChanged(SettingsModel& settings) = 0;
    virtual void settingsWereReset(SettingsModel& settings) = 0;
};

// Told of every category switch, on the switching thread.
class CategoriesChangesListener {
public:
    virtual ~CategoriesChangesListener() = default;
    virtual void categoriesChanged(SettingsModel& settings) = 0;
};

// The user's scan settings. Safe to use from any thread. Scan folders are kept
// canonical (links resolved, no trailing slash).
//
// The scan folders stored at start may still be being resolved (off the main
// thread) when the model is made: the folder lists are read and changed only
// from code that whenScanFoldersResolved has run.
class SettingsModel : public CategoriesScanSettings {
public:
    // Runs `body` once the stored scan folders are resolved: at once, on the
    // calling thread, when they are; otherwise on the main queue right after
    // the resolved lists are in place, in the order of the calls.
    virtual void whenScanFoldersResolved(std::function<void()> body) { body(); }

    // The scan list as the user arranged it.
    virtual std::vector<std::string> scanDirectoriesPaths() const = 0;
    virtual std::vector<std::string> downloadDirectoriesPaths() const = 0;
    // The scan list without repeated and nested folders.
    virtual std::vector<std::string> uniqueScanDirectoriesPaths() const = 0;
    // Something changed since the staged switches were last applied.
    virtual bool hasUnappliedChanges() const = 0;

    virtual std::shared_ptr<CategoriesChangesListener> categoriesListener() const = 0;
    // Held weakly.
    virtual void setCategoriesListener(const std::shared_ptr<CategoriesChangesListener>& listener) = 0;
    // Held weakly; a listener may be added more than once.
    virtual void addChangesListener(const std::shared_ptr<SettingModelChangesListener>& listener) = 0;
    virtual void removeChangesListener(const SettingModelChangesListener* listener) = 0;

    // A path that is not absolute is no scan folder and is ignored.
    virtual void addScanPath(const std::string& path) = 0;
    virtual void removeScanPath(const std::string& path) = 0;
    // `silently`: the change does not count as unapplied.
    virtual void addDownloadPath(const std::string& path, bool silently) = 0;
    virtual void removeDownloadPath(const std::string& path) = 0;

    // Bytes; files smaller than this are not compared for duplicates.
    virtual std::int64_t minDuplicateFilesSize() const = 0;
    virtual void setMinDuplicateFilesSize(std::int64_t bytes) = 0;

    // A fresh validation of the unique scan folders (reads the disk).
    virtual filetree::FoldersAccessValidationResult foldersAccessValidationResult() const = 0;
    virtual void resetToDefaults() = 0;
    // The application is about to quit: staged category switches become the
    // applied ones for the next launch.
    virtual void willTerminate() = 0;

    // The user's home folder, canonical.
    virtual std::string homeFolder() const = 0;

    // Folder checks, from the lists above and fresh validations.

    // The home folder is in the scan list.
    bool isHomeFolderInScanList() const;
    // The scan list is exactly the home folder.
    bool isOnlyHomeFolderInScanList() const;
    // As many unique scan folders as unreadable ones (true for an empty list).
    bool areAllScanFoldersInaccessible() const;
    // Every unreadable folder, then every missing one.
    std::vector<PathNoAccessItem> pathsWithoutAccess() const;
    // The system-restricted and the unreadable remote folders, each once.
    std::vector<std::string> restrictedFolderPaths() const;
};

}  // namespace tdl::model
