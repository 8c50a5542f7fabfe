/*
 * Carries out the calls to which a category without a search must react: reset restores the
 * filters and the info values and fetches a bag, and each call that ends a scan clears the
 * scanning mark. Roots, results and operations are accepted but not looked at.
 */
#include "categories/common/PendingCategoryModel.h"

namespace tdl::categories {

PendingCategoryModel::PendingCategoryModel(model::DisplayElement element,
                                           std::shared_ptr<model::AppContentModelItemsFactory> factory)
    : m_element(element), m_factory(std::move(factory)), m_info(std::make_shared<model::StoredModelInfoItem>(element))
{
    // Uses the member, as the parameter has been moved from; the factory must not be null.
    m_bag = m_factory->makeSelectionBag();
}

std::shared_ptr<model::ModelInfoItemInterface> PendingCategoryModel::modelInfo()
{
    return m_info;
}

// m_sortOption is left alone, so the chosen order outlives a reset.
void PendingCategoryModel::reset(bool scanningEnabled)
{
    m_filteringString.clear();
    m_selectionOption = model::SelectionFilterOption::all;
    m_info->setIsScanningEnable(scanningEnabled);
    m_info->setIsScanning(scanningEnabled);
    m_info->setSize(0);
    m_bag = m_factory->makeSelectionBag();
}

void PendingCategoryModel::takeScanResult(const std::vector<filetree::FolderSystemItemPtr>&,
                                          const std::shared_ptr<foundation::BlockOperation>&,
                                          const std::shared_ptr<filetree::FileSystemItemAcceptabilityChecker>&)
{
    m_info->setIsScanning(false);
}

void PendingCategoryModel::buildGroups(std::shared_ptr<model::DuplicatesSearchResult>,
                                       std::weak_ptr<model::RawScanProgressListener>,
                                       std::shared_ptr<foundation::BlockOperation>)
{
    m_info->setIsScanning(false);
    // The mark is cleared before this call, so the delegate already finds the category finished.
    // If the delegate is gone, the notice is dropped.
    if (auto delegate = m_delegate.lock())
        delegate->duplicatesModelDidBuildGroups();
}

// Tells no delegate, unlike the duplicates overload.
void PendingCategoryModel::buildGroups(const std::optional<std::vector<filetree::FolderSystemItemPtr>>&,
                                       std::weak_ptr<model::RawScanProgressListener>,
                                       std::shared_ptr<foundation::BlockOperation>,
                                       std::shared_ptr<filetree::FileSystemItemAcceptabilityChecker>)
{
    m_info->setIsScanning(false);
}

}  // namespace tdl::categories
