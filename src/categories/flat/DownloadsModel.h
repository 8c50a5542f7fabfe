#pragma once

// The downloads category: every direct child (files, folders and packages
// alike; folders are not searched further) of the user's download folders
// that lies in a scan root and that the acceptability checker accepts. No
// size limit, no cap.
//
// Before each search the model adds the download folder of the Google Chrome
// browser's default profile ($XDG_CONFIG_HOME/google-chrome/Default/
// Preferences, "download" -> "default_directory") to the user's download
// folders, silently and for good, so it is searched in the same scan. That
// value is another program's: a folder of the wrong kind would offer the
// user's documents or the system for removal. It is taken only when it names
// an existing directory of this user by its canonical absolute path, and is
// neither "/", the home folder, a folder above it, a top-level system folder
// nor inside /proc, /sys, /dev or /run. Preferences files that are missing,
// not regular files, larger than kMaxPreferencesFileSize or not well-formed
// JSON are ignored.
//
// takeScanResult runs on the category operation queue; everything else on
// the model queue (see AppCommonSubModelAbstract).

#include "model/app/AppCommonSubModelAbstract.h"
#include "platform/api/FileContentReader.h"
#include "platform/api/FolderAccessProbe.h"
#include "platform/api/PathsGenerator.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tdl::categories {

struct DownloadsModelEnvironment {
    // The preferences file is read through it (regular files only, no link followed).
    std::shared_ptr<const platform::FileContentReader> fileReader;
    // Canonical form and owner of the browser's folder.
    std::shared_ptr<const platform::FolderAccessProbe> folders;
    // The home folder and the configuration folder the browser keeps its profile in.
    std::shared_ptr<const platform::PathsGenerator> paths;
};

class DownloadsModel final : public model::AppCommonSubModelAbstract {
public:
    static constexpr const char* kSortOptionKey = "DownloadsModel";
    static constexpr std::size_t kMaxPreferencesFileSize = 8 * 1024 * 1024;

    // The settings model holds the download folder list.
    DownloadsModel(std::shared_ptr<model::AppContentModelItemsFactory> factory,
                   std::shared_ptr<model::SettingsModel> settingsModel, DownloadsModelEnvironment environment);

    model::DisplayElement element() const override { return model::DisplayElement::downloads; }
    // Without an operation the search runs without cancellation checks.
    void takeScanResult(const std::vector<filetree::FolderSystemItemPtr>& roots,
                        const std::shared_ptr<foundation::BlockOperation>& operation,
                        const std::shared_ptr<filetree::FileSystemItemAcceptabilityChecker>& checker) override;

    // The scanned folders of `root` that are download folders, in the order
    // of the download folder list; nothing for a path outside the root or
    // missing from its tree. The tree is not changed.
    std::vector<filetree::FolderSystemItem*> downloadFolders(filetree::FolderSystemItem& root) const;
    // Reads the browser's download folder and adds it to the download folder
    // list when it is acceptable (see above); does nothing otherwise.
    void addBrowserDownloadFolder();

    // The browser's preferences file.
    std::string browserPreferencesPath() const;
    // The download folder named in the browser's preferences text, whatever it is.
    static std::optional<std::string> browserDownloadFolder(std::string_view preferences);
    // Whether a folder named by another program may become a download folder.
    bool isAcceptableBrowserDownloadFolder(const std::string& path) const;

private:
    std::optional<std::string> readBrowserPreferences() const;

    DownloadsModelEnvironment m_environment;
};

}  // namespace tdl::categories
