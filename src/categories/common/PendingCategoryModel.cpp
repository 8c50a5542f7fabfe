#include "categories/common/PendingCategoryModel.h"

#include <atomic>

namespace tdl::categories {

// The category's figures; read from the model queue and category operations.
class PendingCategoryModel::Info final : public model::ModelInfoItemInterface {
public:
    explicit Info(model::DisplayElement element) : m_element(element) {}

    model::DisplayElement element() const override { return m_element; }
    bool isScanningEnable() const override { return m_scanningEnable; }
    void setIsScanningEnable(bool value) override { m_scanningEnable = value; }
    bool isScanning() const override { return m_scanning; }
    void setIsScanning(bool value) override { m_scanning = value; }
    std::int64_t size() const override { return m_size; }
    void setSize(std::int64_t size) override { m_size = size; }

    void selectionChanged(model::SelectionBag&) override {}
    void lastNotSelectedItemChanged(model::SelectionBag&) override {}
    void maxSelectionSizeChanged(model::SelectionBag&, std::int64_t size) override { m_size = size; }

private:
    const model::DisplayElement m_element;
    std::atomic<bool> m_scanningEnable{true};
    std::atomic<bool> m_scanning{false};
    std::atomic<std::int64_t> m_size{0};
};

PendingCategoryModel::PendingCategoryModel(model::DisplayElement element,
                                           std::shared_ptr<model::AppContentModelItemsFactory> factory)
    : m_element(element), m_factory(std::move(factory)), m_info(std::make_shared<Info>(element))
{
    m_bag = m_factory->makeSelectionBag();
}

std::shared_ptr<model::ModelInfoItemInterface> PendingCategoryModel::modelInfo()
{
    return m_info;
}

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
                                       std::weak_ptr<model::KernelScanProgressListener>,
                                       std::shared_ptr<foundation::BlockOperation>)
{
    m_info->setIsScanning(false);
    if (auto delegate = m_delegate.lock())
        delegate->duplicatesModelDidBuildGroups();
}

void PendingCategoryModel::buildGroups(const std::optional<std::vector<filetree::FolderSystemItemPtr>>&,
                                       std::weak_ptr<model::KernelScanProgressListener>,
                                       std::shared_ptr<foundation::BlockOperation>,
                                       std::shared_ptr<filetree::FileSystemItemAcceptabilityChecker>)
{
    m_info->setIsScanning(false);
}

}  // namespace tdl::categories
