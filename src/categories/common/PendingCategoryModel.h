/*
 * Lets one class answer for a plain category, the duplicates and the same names while holding no
 * files. Options set by callers are stored and can be read back, but are applied to nothing.
 * Requests for lists, groups and remove lists get null, so callers must test those results, while
 * modelInfo and selectionBag give out the model's own objects. No lock guards the fields, so the
 * owner must serialise access.
 */
#pragma once

// A category whose search is not built yet: it takes part in every scan (it is
// reset, given the roots, told the end) and stays empty. The model factory
// puts one in each category slot that has no real model, so the application
// model always has its seven categories.

#include "model/app/AppCommonSubModel.h"
#include "model/app/GroupedCategoryModels.h"
#include "model/items/AppContentModelItemsFactory.h"
#include "model/items/StoredModelInfoItem.h"

#include <memory>
#include <string>

namespace tdl::categories {

// The two buildGroups functions are overloads, one from each group interface, told apart by their
// parameters.
class PendingCategoryModel final : public model::AppCommonSubModel,
                                   public model::DuplicatesModelInterface,
                                   public model::SameNamesModelInterface {
public:
    // The factory must not be null: the constructor and each reset call it for a selection bag.
    PendingCategoryModel(model::DisplayElement element, std::shared_ptr<model::AppContentModelItemsFactory> factory);

    // ---- AppCommonSubModel
    void reset(bool scanningEnabled) override;
    // Returned by value, so a bag already handed out stays alive when reset assigns m_bag; ask
    // again after a reset to get the current one.
    std::shared_ptr<model::SelectionBag> selectionBag() override { return m_bag; }
    std::shared_ptr<model::DisplayListStructure> displayStructure() override { return nullptr; }
    std::shared_ptr<model::StandardRemoveListInterface> makeRemoveList() override { return nullptr; }
    std::shared_ptr<model::DisplayListModelProxyInterface> listProxy() override { return nullptr; }
    std::shared_ptr<model::StandardRemoveListInterface> updateRemoveList(int) override { return nullptr; }
    model::AppCommonSortOption sortOption() const override { return m_sortOption; }
    // Only stores the value: nothing is reordered and nobody is told.
    void setSortOption(model::AppCommonSortOption option) override { m_sortOption = option; }
    model::SelectionFilterOption selectionOption() const override { return m_selectionOption; }
    void setSelectionOption(model::SelectionFilterOption option) override { m_selectionOption = option; }
    // The reference is to the member itself, so one held across setFilteringString or reset sees
    // the new text.
    const std::string& filteringString() const override { return m_filteringString; }
    void setFilteringString(std::string filter) override { m_filteringString = std::move(filter); }
    std::shared_ptr<model::ModelInfoItemInterface> modelInfo() override;
    model::DisplayElement element() const override { return m_element; }
    // With no items to act on, these three leave the bag as it is.
    void deselectAll() override {}
    void selectAll() override {}
    void autoSelect() override {}
    // The scan is over for this category: it stops showing as scanning.
    void takeScanResult(const std::vector<filetree::FolderSystemItemPtr>& roots,
                        const std::shared_ptr<foundation::BlockOperation>& operation,
                        const std::shared_ptr<filetree::FileSystemItemAcceptabilityChecker>& checker) override;

    // ---- DuplicatesModelInterface
    void buildGroups(std::shared_ptr<model::DuplicatesSearchResult> result,
                     std::weak_ptr<model::RawScanProgressListener> progressListener,
                     std::shared_ptr<foundation::BlockOperation> operation) override;
    std::shared_ptr<model::GroupItemInterface> groupForItem(const filetree::FileSystemItem&) override
    {
        return nullptr;
    }
    // Held weakly, so the model does not keep its delegate alive; an empty pointer turns the
    // notice from buildGroups off.
    void setDelegate(std::weak_ptr<model::DuplicatesModelDelegate> delegate) override
    {
        m_delegate = std::move(delegate);
    }

    // ---- SameNamesModelInterface
    void buildGroups(const std::optional<std::vector<filetree::FolderSystemItemPtr>>& roots,
                     std::weak_ptr<model::RawScanProgressListener> progressListener,
                     std::shared_ptr<foundation::BlockOperation> operation,
                     std::shared_ptr<filetree::FileSystemItemAcceptabilityChecker> checker) override;
    // The inputs of a same-names search are dropped here: a minimum size or data source that is
    // set is not remembered.
    void duplicatesDidChange() override {}
    void setDuplicatesScanningEnabled(bool) override {}
    void setMinSameNamesFilesSize(std::int64_t) override {}
    void setDataSource(std::weak_ptr<model::SameNamesModelDataSource>) override {}

private:
    const model::DisplayElement m_element;
    const std::shared_ptr<model::AppContentModelItemsFactory> m_factory;
    // The same object from construction on; reset changes its values in place, so a pointer from
    // modelInfo stays current.
    std::shared_ptr<model::StoredModelInfoItem> m_info;
    std::shared_ptr<model::SelectionBag> m_bag;
    // Applies until the first setSortOption; reset does not bring it back.
    model::AppCommonSortOption m_sortOption = model::AppCommonSortOption::sizeDescending;
    model::SelectionFilterOption m_selectionOption = model::SelectionFilterOption::all;
    std::string m_filteringString;
    std::weak_ptr<model::DuplicatesModelDelegate> m_delegate;
};

}  // namespace tdl::categories
