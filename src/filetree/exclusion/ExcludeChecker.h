#pragma once

// The exclusion settings of one scan root: excluded extensions, paths excluded
// exactly or as whole folders, and included paths that override them. Filled
// on the scan driver's queue before the scan, read only afterwards (from every
// worker at once, through the tree's extension test), so no lock.

#include "filetree/exclusion/ExcludeTreeChecker.h"
#include "platform/api/PathsGenerator.h"
#include "platform/api/TextService.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tdl::filetree {

class ExcludeTreeCheckerByRootNode;
class FileSystemItem;

// The fixed default lists (not read from the user defaults, not changeable).
class ExclusionDefaults {
public:
    static bool scanInHiddenFolders() { return false; }
    static bool excludeTimeMachineBackups() { return true; }
    static bool skipVolumeSystemFolders() { return true; }
    static std::vector<std::string> createDefaultExcludeExtensionsArray();
    // The photo and movie libraries under `homeDirectory`.
    static std::vector<std::string> createDefaultExcludeFilesArray(const std::string& homeDirectory);
    // "/System", "/Library" and the home folder's "Library".
    static std::vector<std::string> createDefaultExcludeFoldersArray(const std::string& homeDirectory);
    // The 26 folder names and 7 file names excluded at the top of a volume.
    static const std::vector<std::string>& volumeSystemFolderNames();
    static const std::vector<std::string>& volumeSystemFileNames();
};

// Where the default exclusions come from; `forUser()` takes them from the
// user's folders and the mount roots of removable media.
struct ExcludeCheckerEnvironment {
    std::string homeDirectory;
    std::string userLibraryDirectory;
    std::optional<std::string> itunesMediaDirectory;
    std::string itunesRootDirectory;
    std::string musicMusicDirectory;
    std::string trashDirectory;
    // Folders whose entries are mounted volumes ("/Volumes" elsewhere):
    // /media/$USER, /run/media/$USER, /mnt.
    std::vector<std::string> volumeMountRoots;
    // Shallow listing of a folder (hidden names included); empty when it
    // cannot be read.
    std::function<std::vector<std::string>(const std::string& folder)> listFolder;
    // Normalises the names of the exclusion tree; none keys them by their bytes.
    std::shared_ptr<const platform::TextService> textService;

    static ExcludeCheckerEnvironment forUser(const platform::PathsGenerator& paths,
                                             std::shared_ptr<const platform::TextService> textService);
    // The names in `folder` (hidden ones included), read from the disk.
    static std::vector<std::string> listFolderOnDisk(const std::string& folder);
};

class ExcludeChecker final : public std::enable_shared_from_this<ExcludeChecker> {
public:
    // Filled with the defaults; with `forScan` also the user's Library, music,
    // Trash and the system names of "/" and of every mounted volume.
    static std::shared_ptr<ExcludeChecker> create(bool forScan, const ExcludeCheckerEnvironment& environment);

    void addIncludedFolderPaths(const std::vector<std::string>& paths);
    // The root checker of the exclusion tree of these settings.
    std::shared_ptr<ExcludeTreeCheckerByRootNode> buildTreeChecker();

    void addExcludedItemsForVolumePath(const std::string& volumePath);
    void addToExcludeFile(const std::string& path);
    void addToExcludeFiles(const std::vector<std::string>& paths);
    void addToExcludeFolder(const std::string& path);
    void addToIncludeFolder(const std::string& path);
    static std::string buildPathPrefixForFolderPath(const std::string& path);
    void prepareForUse();

    bool checkWhetherNameExcludedByExtension(std::string_view name) const;
    bool isPathExcluded(const std::string& path) const;
    // True for a null item; else by its path, then by its name's extension.
    bool isFileItemExcluded(const FileSystemItem* item) const;
    bool isScanInHiddenFolders() const { return m_scanInHiddenFolders; }

    const std::set<std::string, std::less<>>& excludeExtensions() const { return m_excludeExtensions; }
    const std::set<std::string>& excludePaths() const { return m_excludePaths; }
    const std::set<std::string>& excludePathPrefixes() const { return m_excludePathPrefixes; }
    const std::set<std::string>& includePaths() const { return m_includePaths; }
    const std::set<std::string>& includePathPrefixes() const { return m_includePathPrefixes; }
    const std::vector<std::string>& pathPrefixes() const { return m_pathPrefixes; }

    ExcludeChecker() = default;

private:
    void fill(bool forScan, const ExcludeCheckerEnvironment& environment);

    bool m_scanInHiddenFolders = false;
    std::set<std::string, std::less<>> m_excludeExtensions;  // lower-cased, without the dot
    std::set<std::string> m_excludePaths;
    std::set<std::string> m_excludePathPrefixes;
    std::set<std::string> m_includePaths;
    std::set<std::string> m_includePathPrefixes;
    std::vector<std::string> m_pathPrefixes;  // longest first after prepareForUse
    std::shared_ptr<const platform::TextService> m_textService;
};

// The files the scan leaves out entirely ("._*", ".DS_Store", ...).
class SizeCalculationSkipManager {
public:
    static bool shouldTakeIntoAccountFileWithName(std::string_view name);
};

}  // namespace tdl::filetree
