#include "categories/flat/BiggestModel.h"

#include "categories/common/CollectFileSystemItems.h"
#include "categories/flat/FlatCategoryItems.h"
#include "model/app/SizeLimits.h"

#include <algorithm>

namespace tdl::categories {

namespace {

void sortLargestFirst(std::vector<filetree::FileSystemItemPtr>& items)
{
    std::sort(items.begin(), items.end(),
              [](const filetree::FileSystemItemPtr& a, const filetree::FileSystemItemPtr& b) {
                  return a->logicalSize() > b->logicalSize();
              });
}

}  // namespace

BiggestModel::BiggestModel(std::shared_ptr<model::AppContentModelItemsFactory> factory,
                           std::shared_ptr<model::SettingsModel> settingsModel)
    : AppCommonSubModelAbstract(std::move(factory), std::move(settingsModel), kSortOptionKey)
{}

void BiggestModel::reset(bool scanningEnabled)
{
    AppCommonSubModelAbstract::reset(scanningEnabled);
    m_minSize = 0;
    m_items.clear();
}

void BiggestModel::consider(const filetree::FileSystemItemPtr& item)
{
    if (item->logicalSize() < model::minBiggestFileSize || item->hasExcludeContent())
        return;
    if (m_items.size() <= m_maxItemsCount || item->logicalSize() >= m_minSize)
        m_items.push_back(item);
    if (m_items.size() == m_maxItemsCount) {
        sortLargestFirst(m_items);
        m_minSize = m_items.back()->logicalSize();
    }
}

void BiggestModel::takeScanResult(const std::vector<filetree::FolderSystemItemPtr>& roots,
                                  const std::shared_ptr<foundation::BlockOperation>& operation,
                                  const std::shared_ptr<filetree::FileSystemItemAcceptabilityChecker>& checker)
{
    const auto info = modelInfo();
    if (!startFlatSearch(*info, roots, operation.get(), checker.get(), true))
        return;
    m_items.clear();
    visitFileSystemItems(roots, *checker, [&](const filetree::FileSystemItemPtr& item, bool& stop) {
        if (operation->isCancelled())
            stop = true;
        consider(item);
    });
    if (operation->isCancelled()) {
        info->setIsScanning(false);
        return;
    }
    sortLargestFirst(m_items);
    const std::vector<filetree::FileSystemItemPtr> candidates(
        m_items.begin(), m_items.begin() + static_cast<std::ptrdiff_t>(std::min(m_items.size(), m_maxItemsCount)));
    addToMainGroup(mainGroup(), makeMainGroupFileItems(*factory(), mainGroup(), candidates, operation.get()));
    info->setIsScanning(false);
}

}  // namespace tdl::categories
