#include "model/settings/SettingsModel.h"

#include "model/settings/ScanFolderPaths.h"

#include <set>

namespace tdl::model {

std::optional<DisplayElement> CategoriesScanSettings::firstEnabledCategory() const
{
    for (auto element : allDisplayElements)
        if (isCategoryEnabled(element, true))
            return element;
    return std::nullopt;
}

bool SettingsModel::isHomeFolderInScanList() const
{
    // Scan folders are canonical; the home folder is compared in the same
    // spelling, exactly (two names that differ in case are two folders).
    const auto home = ScanFolderPaths::canonical(homeFolder());
    for (const auto& path : scanDirectoriesPaths())
        if (path == home)
            return true;
    return false;
}

bool SettingsModel::isOnlyHomeFolderInScanList() const
{
    const auto paths = scanDirectoriesPaths();
    return paths.size() == 1 && paths.front() == ScanFolderPaths::canonical(homeFolder());
}

bool SettingsModel::areAllScanFoldersInaccessible() const
{
    const auto count = uniqueScanDirectoriesPaths().size();
    return count == foldersAccessValidationResult().inaccessiblePaths.size();
}

std::vector<PathNoAccessItem> SettingsModel::pathsWithoutAccess() const
{
    // The unreadable folders, then the missing ones, each in the order of the
    // scan list, so the user is asked about them in a predictable order.
    const auto result = foldersAccessValidationResult();
    const auto listed = scanDirectoriesPaths();
    std::vector<PathNoAccessItem> items;
    for (const auto& path : listed)
        if (result.inaccessiblePaths.count(path))
            items.push_back({PathNoAccessType::noAccess, path});
    for (const auto& path : listed)
        if (result.notExists.count(path))
            items.push_back({PathNoAccessType::noExist, path});
    return items;
}

std::vector<std::string> SettingsModel::restrictedFolderPaths() const
{
    const auto result = foldersAccessValidationResult();
    std::set<std::string> paths(result.inaccessibleSystemRestricted.begin(), result.inaccessibleSystemRestricted.end());
    paths.insert(result.inaccessibleFromRemoteVolumes.begin(), result.inaccessibleFromRemoteVolumes.end());
    return {paths.begin(), paths.end()};
}

}  // namespace tdl::model
