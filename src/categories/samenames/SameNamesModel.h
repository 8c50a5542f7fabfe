#pragma once

// The same-name category: every accepted file of the scanned trees larger than
// the minimum size, filed under its name (SameNamesGroupItem::nameKey), and one
// SameNamesGroupItem for every name that more than one file carries. When the
// duplicate search runs in the same scan, the category stays scanning after
// its build until the duplicates model is built; then each file learns its
// duplicates group and the groups made only of copies (shown by the
// duplicates category) are dropped. Afterwards the groups follow the removed
// files, and the groups the list shows can be auto-selected.
//
//     auto model = SameNamesModel::create(factory, {autoselector, progressQueue});
//     model->setDataSource(appModel);             // answers the duplicates groups
//     model->reset(true);
//     model->setDuplicatesScanningEnabled(true);
//     model->setMinSameNamesFilesSize(34816);
//     model->buildGroups(roots, listener, operation, checker);   // category operation
//     model->duplicatesDidChange();                              // model queue, after the duplicates build
//
// Threads: buildGroups runs on the application model's category operation
// queue and preloads the files' dates on a queue of its own (four at a time),
// waiting for it; everything else runs on the model queue. No lock of its own:
// the application model orders the build before the duplicates news.

#include "categories/common/GroupsAutoselector.h"
#include "categories/common/SpecifiedCollector.h"
#include "categories/groups/AbstractGroupedItemsModel.h"
#include "categories/samenames/SameNamesGroupChangeListener.h"
#include "categories/samenames/SameNamesGroupItem.h"
#include "categories/samenames/SameNamesGroupItemDataSource.h"
#include "foundation/Executor.h"
#include "model/app/GroupedCategoryModels.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tdl::categories {

struct SameNamesModelEnvironment {
    // Null: auto-selection selects nothing.
    std::shared_ptr<GroupsAutoselector> autoselector;
    // Runs the build's progress reports every 0.1 s.
    std::shared_ptr<foundation::Executor> progressQueue;
    // Runs the date preloads; null: their queue's own threads. The build waits
    // for them, so it must not be a queue the building thread drains.
    std::shared_ptr<foundation::Executor> preloadRunner;
};

class SameNamesModel final : public AbstractGroupedItemsModel<SameNamesGroupItem>,
                             public model::SameNamesModelInterface,
                             public SameNamesGroupChangeListener,
                             public SameNamesGroupItemDataSource,
                             public std::enable_shared_from_this<SameNamesModel> {
public:
    static constexpr const char* kSortOptionKey = "SameNamesModel";

    static std::shared_ptr<SameNamesModel> create(std::shared_ptr<model::AppContentModelItemsFactory> factory,
                                                  SameNamesModelEnvironment environment);

    std::int64_t minSameNamesFilesSize() const { return m_minSameNamesFilesSize; }
    bool duplicatesScanningEnabled() const { return m_duplicatesScanningEnabled; }
    bool waitingForDuplicatesCalculation() const { return m_waitingForDuplicatesCalculation; }
    // Bytes: the groups built in this scan less those dropped as copies.
    std::int64_t totalSize() const { return m_totalSize; }

    // ---- SameNamesModelInterface
    // No roots (a stopped scan) builds nothing and ends the scanning state,
    // also while the model waits for the duplicates.
    void buildGroups(const std::optional<std::vector<filetree::FolderSystemItemPtr>>& roots,
                     std::weak_ptr<model::RawScanProgressListener> progressListener,
                     std::shared_ptr<foundation::BlockOperation> operation,
                     std::shared_ptr<filetree::FileSystemItemAcceptabilityChecker> checker) override;
    // The duplicates model is built: the files learn their duplicates groups,
    // the groups of copies go, and the category is done.
    void duplicatesDidChange() override;
    void setDuplicatesScanningEnabled(bool enabled) override { m_duplicatesScanningEnabled = enabled; }
    // Only files strictly larger are collected.
    void setMinSameNamesFilesSize(std::int64_t bytes) override { m_minSameNamesFilesSize = bytes; }
    void setDataSource(std::weak_ptr<model::SameNamesModelDataSource> dataSource) override
    {
        m_dataSource = std::move(dataSource);
    }

    // ---- AbstractGroupedItemsModel
    void reset(bool scanningEnabled) override;
    std::shared_ptr<SameNamesGroupItem> makeGroup() override;
    // Forced auto-selection over the groups the list shows (the category's auto-select).
    void autoSelect() override { autoselectVisibleGroups(); }
    void autoselectVisibleGroups();

    // ---- SameNamesGroupChangeListener
    void groupDidChange(SameNamesGroupItem& group, SameNamesGroupChangeType change) override;
    void autoselectGroup(const std::shared_ptr<SameNamesGroupItem>& group) override;

    // ---- SameNamesGroupItemDataSource: asks the application model; none when it is gone.
    std::shared_ptr<model::GroupItemInterface> duplicateGroup(SameNamesGroupItem& group,
                                                              const filetree::FileSystemItem& item) override;

    SameNamesModel(std::shared_ptr<model::AppContentModelItemsFactory> factory, SameNamesModelEnvironment environment);

private:
    using Files = SpecifiedCollector<std::string, filetree::FileSystemItemPtr>;

    void collect(const std::vector<filetree::FolderSystemItemPtr>& roots,
                 const filetree::FileSystemItemAcceptabilityChecker& checker,
                 const std::shared_ptr<foundation::BlockOperation>& operation);
    void preloadDates(const std::shared_ptr<foundation::BlockOperation>& operation);
    void forceSelect(const std::vector<std::shared_ptr<SameNamesGroupItem>>& groups);

    const SameNamesModelEnvironment m_environment;
    std::int64_t m_minSameNamesFilesSize = 0;
    bool m_duplicatesScanningEnabled = true;
    std::weak_ptr<model::SameNamesModelDataSource> m_dataSource;
    Files m_collector;
    bool m_waitingForDuplicatesCalculation = false;
    std::int64_t m_totalSize = 0;
};

}  // namespace tdl::categories
