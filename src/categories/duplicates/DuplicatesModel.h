#pragma once

// The duplicate-files category: one GroupItem per set of identical files that
// the duplicate search found, a map from every grouped file to its group, and
// the total of the groups' sizes. It tells its delegate when the groups are
// built (the application model then lets the same-names model ask it which
// files have copies), keeps the groups consistent as files go (a group that
// falls to one file disappears, and that file leaves the category
// deselected), and auto-selects the groups the list shows.
//
//     auto model = DuplicatesModel::create(factory, {autoselector, progressQueue});
//     model->reset(true);
//     model->buildGroups(result, progressListener, operation);   // category operation
//     model->groupForItem(node);                                  // the file's group, or null
//
// Threads: buildGroups runs on the application model's category operation
// queue (one operation at a time, after the search has finished writing the
// result); everything else runs on the model queue. The file-to-group map has
// its own lock, so groupForItem may be asked from any thread.

#include "categories/common/GroupsAutoselector.h"
#include "categories/groups/AbstractGroupedItemsModel.h"
#include "categories/groups/GroupChangeListener.h"
#include "categories/groups/GroupItem.h"
#include "foundation/Executor.h"
#include "model/app/GroupedCategoryModels.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace tdl::categories {

struct DuplicatesModelEnvironment {
    // Null: auto-selection selects nothing.
    std::shared_ptr<GroupsAutoselector> autoselector;
    // Runs the build's progress reports every 0.1 s.
    std::shared_ptr<foundation::Executor> progressQueue;
};

class DuplicatesModel final : public AbstractGroupedItemsModel<GroupItem>,
                              public model::DuplicatesModelInterface,
                              public GroupChangeListener,
                              public std::enable_shared_from_this<DuplicatesModel> {
public:
    static constexpr const char* kSortOptionKey = "DuplicatesModel";

    static std::shared_ptr<DuplicatesModel> create(std::shared_ptr<model::AppContentModelItemsFactory> factory,
                                                   DuplicatesModelEnvironment environment);

    std::shared_ptr<model::DuplicatesModelDelegate> delegate() const { return m_delegate.lock(); }
    // Bytes: the groups built in this scan, whatever was removed since.
    std::int64_t totalSize() const { return m_totalSize; }

    // ---- DuplicatesModelInterface
    // A null result (a stopped scan) builds nothing but still ends the build.
    // A cancel seen while building keeps the groups made so far.
    void buildGroups(std::shared_ptr<model::DuplicatesSearchResult> result,
                     std::weak_ptr<model::RawScanProgressListener> progressListener,
                     std::shared_ptr<foundation::BlockOperation> operation) override;
    // Also for a group removed since; null for a file grouped in no build of this scan.
    std::shared_ptr<model::GroupItemInterface> groupForItem(const filetree::FileSystemItem& item) override;
    void setDelegate(std::weak_ptr<model::DuplicatesModelDelegate> delegate) override
    {
        m_delegate = std::move(delegate);
    }

    // ---- AbstractGroupedItemsModel
    void reset(bool scanningEnabled) override;
    void removeAllGroups() override;
    std::shared_ptr<GroupItem> makeGroup() override;
    // Forced auto-selection over the groups the list shows (the category's auto-select).
    void autoSelect() override { autoselectVisibleGroups(); }
    void autoselectVisibleGroups();

    // ---- GroupChangeListener
    void groupDidChange(GroupItem& group, GroupChangeType change) override;
    void autoselectGroup(const std::shared_ptr<GroupItem>& group) override;

    DuplicatesModel(std::shared_ptr<model::AppContentModelItemsFactory> factory,
                    DuplicatesModelEnvironment environment);

private:
    void forceSelect(const std::vector<std::shared_ptr<GroupItem>>& groups);

    struct Entry {
        filetree::FileSystemItemPtr node;  // keeps the key's node, so no other node takes its address
        std::shared_ptr<GroupItem> group;
    };

    const DuplicatesModelEnvironment m_environment;
    std::weak_ptr<model::DuplicatesModelDelegate> m_delegate;
    mutable std::mutex m_groupsDictLock;  // guards m_groupsDict
    std::unordered_map<const filetree::FileSystemItem*, Entry> m_groupsDict;
    std::int64_t m_totalSize = 0;
};

}  // namespace tdl::categories
