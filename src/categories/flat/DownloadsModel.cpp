/*
 * Gathers the direct children of the download folders found in the scanned trees and adds them to
 * the main group in one call. Before that, a search reads the browser's preferences, extracts a
 * folder path, tests it and hands it to the settings model. This has to come before the settings
 * model's folder list is read, or the new folder would be missed in this search. When a step of
 * the browser part fails, the list stays as it was and the search goes on.
 */
#include "categories/flat/DownloadsModel.h"

#include "categories/flat/FlatCategoryItems.h"
#include "foundation/JsonValue.h"
#include "foundation/PathText.h"
#include "model/settings/SettingsModel.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace tdl::categories {

namespace {

// Top-level folders of the system's own, never a download folder.
constexpr std::array<std::string_view, 16> kSystemFolders = {
    "bin",  "boot", "dev", "etc",  "home", "media", "mnt", "opt",
    "proc", "root", "run", "sbin", "srv",  "sys",   "tmp", "usr",
};
// Kernel and runtime file systems: nothing below them is a download folder.
constexpr std::array<std::string_view, 4> kPseudoFileSystems = {"/proc", "/sys", "/dev", "/run"};
constexpr std::size_t kReadChunk = 64 * 1024;

// A path of one component is judged by its name, a deeper one only by the pseudo file systems
// above it. So "/usr" is refused by the table, "/lib64" by its prefix and "/proc/1/fd" by its
// parent, while "/mnt/disk/files" passes.
bool isSystemFolder(const std::string& path)
{
    const auto components = foundation::pathComponents(path);
    if (components.size() == 1) {
        const std::string_view top = components.front();
        // "/lib", "/lib32", "/lib64", "/libx32" and the like.
        if (top.starts_with("lib") || top == "var" || top == "snap" || top == "lost+found")
            return true;
        if (std::find(kSystemFolders.begin(), kSystemFolders.end(), top) != kSystemFolders.end())
            return true;
    }
    return std::any_of(kPseudoFileSystems.begin(), kPseudoFileSystems.end(),
                       [&](std::string_view folder) { return foundation::isFolderParent(folder, path); });
}

}  // namespace

DownloadsModel::DownloadsModel(std::shared_ptr<model::AppContentModelItemsFactory> factory,
                               std::shared_ptr<model::SettingsModel> settingsModel,
                               DownloadsModelEnvironment environment)
    : AppCommonSubModelAbstract(std::move(factory), std::move(settingsModel), kSortOptionKey),
      m_environment(std::move(environment))
{}

// Uses the paths service without testing it, so a caller must know it is set;
// readBrowserPreferences checks this first.
std::string DownloadsModel::browserPreferencesPath() const
{
    return foundation::appendingPathComponent(m_environment.paths->buildUserApplicationSupportDirectory(),
                                              "google-chrome/Default/Preferences");
}

std::optional<std::string> DownloadsModel::readBrowserPreferences() const
{
    if (!m_environment.fileReader || !m_environment.paths)
        return std::nullopt;
    auto opened = m_environment.fileReader->openRegularFile(browserPreferencesPath());
    if (!opened)
        return std::nullopt;
    auto& file = *opened.value();
    // Refuses an oversized file before any of it is read; a file of exactly the limit passes.
    if (file.status().size < 0 || static_cast<std::size_t>(file.status().size) > kMaxPreferencesFileSize)
        return std::nullopt;
    // Read to the end, whatever the size said: the file may have grown since.
    std::string text;
    std::array<std::byte, kReadChunk> buffer;
    while (true) {
        // The length of the text so far is also the read offset, so a short read simply continues
        // where it stopped. After reads of 65536 and 10000 bytes the next one starts at 75536, and
        // a count of 0 there means the end.
        auto count = file.readAt(static_cast<std::int64_t>(text.size()), buffer);
        if (!count)
            return std::nullopt;
        if (count.value() == 0)
            break;
        // Tested before appending, so the text never exceeds the limit even when the file grows
        // while it is being read.
        if (text.size() + count.value() > kMaxPreferencesFileSize)
            return std::nullopt;
        text.append(reinterpret_cast<const char*>(buffer.data()), count.value());
    }
    return text;
}

// Each level must be an object before its member is looked up, and a missing key or a value that
// is not a string gives none. The folder is returned as a copy because the parsed document ends
// with this function. An empty string passes here and is refused by
// isAcceptableBrowserDownloadFolder.
std::optional<std::string> DownloadsModel::browserDownloadFolder(std::string_view preferences)
{
    const auto document = foundation::JsonValue::parse(preferences);
    if (!document || !document->asObject())
        return std::nullopt;
    const foundation::JsonValue* download = document->member("download");
    if (!download || !download->asObject())
        return std::nullopt;
    const std::string* folder = download->memberString("default_directory");
    if (!folder)
        return std::nullopt;
    return *folder;
}

bool DownloadsModel::isAcceptableBrowserDownloadFolder(const std::string& path) const
{
    // A NUL would end the path early for every system call below.
    if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos)
        return false;
    if (!m_environment.folders || !m_environment.paths)
        return false;
    // Canonical as given: no link, "." or ".." on the way and no trailing
    // slash, so the folder checked is the folder stored.
    const auto identity = m_environment.folders->identify(path);
    if (!identity || identity->canonicalPath != path)
        return false;
    if (!m_environment.folders->isDirectoryOwnedByUser(path))
        return false;
    const std::string& home = m_environment.paths->getHomeDirectory();
    // The path is known to be canonical by now, but the home folder may be reached through a link,
    // so both of its forms are compared. If "/home/user" leads to "/data/user", only the canonical
    // form shows that "/data" holds the home folder. When the home folder can't be identified, the
    // form as given is still tested.
    const auto canonicalHome = m_environment.folders->identify(home);
    // The root, the home folder and every folder above it.
    const auto holdsHome = [&](const std::string& homePath) {
        return path == homePath || foundation::isFolderParent(path, homePath);
    };
    if (holdsHome(home) || (canonicalHome && holdsHome(canonicalHome->canonicalPath)))
        return false;
    return !isSystemFolder(path);
}

void DownloadsModel::addBrowserDownloadFolder()
{
    const auto preferences = readBrowserPreferences();
    if (!preferences)
        return;
    const auto folder = browserDownloadFolder(*preferences);
    if (!folder || !isAcceptableBrowserDownloadFolder(*folder) || !settingsModel())
        return;
    // Runs on each search that finds an acceptable folder, so the same path is handed over again
    // while the preferences stay unchanged.
    settingsModel()->addDownloadPath(*folder, true);
}

// The pointers are borrowed from the tree under the root and must not outlive it. A listed path
// that leads to something other than a folder is left out, and without a settings model the result
// is empty.
std::vector<filetree::FolderSystemItem*> DownloadsModel::downloadFolders(filetree::FolderSystemItem& root) const
{
    std::vector<filetree::FolderSystemItem*> folders;
    if (!settingsModel())
        return folders;
    for (const std::string& path : settingsModel()->downloadDirectoriesPaths()) {
        // Looked up only: the finished tree is read by other searches too.
        filetree::FileSystemItem* node = root.getItemByFilePath(path, false);
        if (filetree::FolderSystemItem* folder = node ? node->asFolder() : nullptr)
            folders.push_back(folder);
    }
    return folders;
}

void DownloadsModel::takeScanResult(const std::vector<filetree::FolderSystemItemPtr>& roots,
                                    const std::shared_ptr<foundation::BlockOperation>& operation,
                                    const std::shared_ptr<filetree::FileSystemItemAcceptabilityChecker>& checker)
{
    const auto info = modelInfo();
    if (!startFlatSearch(*info, roots, operation.get(), checker.get(), false))
        return;
    addBrowserDownloadFolder();
    std::vector<std::shared_ptr<model::FileItem>> items;
    bool cancelled = false;
    for (const filetree::FolderSystemItemPtr& root : roots) {
        for (filetree::FolderSystemItem* folder : downloadFolders(*root)) {
            for (const filetree::FileSystemItemPtr& child : folder->childrenArray()) {
                if (child && checker->isAcceptable(*child))
                    items.push_back(makeMainGroupFileItem(*factory(), mainGroup(), child));
                // Checked after each child, so a cancel that came earlier still lets one child
                // through. The flag carries the cancel out of all three loops.
                cancelled = isOperationCancelled(operation.get());
                if (cancelled)
                    break;
            }
            if (cancelled)
                break;
        }
        if (cancelled)
            break;
    }
    // Also reached after a cancel, so the items gathered until then are still added and the
    // scanning state is cleared on the same way out.
    addToMainGroup(mainGroup(), items);
    info->setIsScanning(false);
}

}  // namespace tdl::categories
