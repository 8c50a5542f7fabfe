/*
 * Fills the category from a scan: the tree is walked for items whose name passes the suffix test,
 * and the matches become file items in the main group. Once the search has started, both ways out
 * clear the scanning flag, cancelled or not.
 */
#include "categories/flat/InstallerPackagesModel.h"

#include "categories/common/CollectFileSystemItems.h"
#include "categories/flat/FlatCategoryItems.h"

#include <algorithm>

namespace tdl::categories {

InstallerPackagesModel::InstallerPackagesModel(std::shared_ptr<model::AppContentModelItemsFactory> factory,
                                               std::shared_ptr<model::SettingsModel> settingsModel)
    : AppCommonSubModelAbstract(std::move(factory), std::move(settingsModel), kSortOptionKey)
{}

bool InstallerPackagesModel::isInstallerPackagePath(std::string_view path)
{
    return std::any_of(kInstallerExtensions.begin(), kInstallerExtensions.end(),
                       [path](std::string_view extension) { return path.ends_with(extension); });
}

void InstallerPackagesModel::takeScanResult(
    const std::vector<filetree::FolderSystemItemPtr>& roots,
    const std::shared_ptr<foundation::BlockOperation>& operation,
    const std::shared_ptr<filetree::FileSystemItemAcceptabilityChecker>& checker)
{
    const auto info = modelInfo();
    // Nothing below may run when this returns false: from here on operation and checker are
    // dereferenced without a null test.
    if (!startFlatSearch(*info, roots, operation.get(), checker.get(), true))
        return;
    const auto candidates =
        collectFileSystemItems(roots, *checker, [&](const filetree::FileSystemItemPtr& item, bool& stop) {
            // The item at hand is still tested after a cancel; the check after the walk drops the
            // partial list.
            if (operation->isCancelled())
                stop = true;
            return isInstallerPackagePath(item->name());
        });
    if (operation->isCancelled()) {
        info->setIsScanning(false);
        return;
    }
    addToMainGroup(mainGroup(), makeMainGroupFileItems(*factory(), mainGroup(), candidates, operation.get()));
    info->setIsScanning(false);
}

}  // namespace tdl::categories
