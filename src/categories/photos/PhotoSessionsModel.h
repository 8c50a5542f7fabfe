#pragma once

// The photo-series category: photos taken in quick succession. After a scan it
// collects the photos of the scanned tree ("jpg" and "heic" files), reads the
// moment each was taken (EXIF or HEIF metadata, once per photo, four at a
// time), sorts them newest first and cuts them into sessions: runs of two or
// more photos in which each was taken less than 60 seconds after the next
// older one. A run of identical copies (every photo of the same size and date)
// is no session. A session that drops to one photo leaves the category, and
// that photo is deselected.
//
//     auto sessions = PhotoSessionsModel::create(itemsFactory, forceSelect);
//     sessions->setListener(scanProgress);
//     sessions->reset(true);
//     sessions->takeScanResult(roots, operation, checker);   // on the category operation
//
// Threads: the build runs on the category operation's thread and blocks it
// while the dates are read on a queue of its own (the listener is told on
// those threads, serialised); everything else on the model queue.

#include "categories/groups/AbstractGroupedItemsModel.h"
#include "categories/groups/GroupChangeListener.h"
#include "categories/groups/GroupItem.h"
#include "model/app/PhotoSessionsModelListener.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace tdl::categories {

class PhotoSessionsModel final : public AbstractGroupedItemsModel<GroupItem>,
                                 public GroupChangeListener,
                                 public std::enable_shared_from_this<PhotoSessionsModel> {
public:
    static constexpr const char* kSortOptionKey = "PhotoSessionsModel";
    // Photos taken this close to the next older one belong to its session.
    static constexpr std::chrono::seconds kSessionGap{60};

    // The forced auto-selection of groups of copies (the engine of a higher
    // layer); it is handed the sessions to select in, inside one batch update
    // of the selection bags. Without one, auto-selection selects nothing.
    using GroupsForceSelect = std::function<void(const std::vector<std::shared_ptr<GroupItem>>& groups)>;

    // Null when the items factory makes no list proxy for the sessions (no
    // display lists are built).
    static std::shared_ptr<PhotoSessionsModel> create(std::shared_ptr<model::AppContentModelItemsFactory> factory,
                                                      GroupsForceSelect forceSelect = {});

    // Held weakly.
    void setListener(std::weak_ptr<model::PhotoSessionsModelListener> listener) { m_listener = std::move(listener); }

    // ---- AppCommonSubModel
    void reset(bool scanningEnabled) override;
    // The sessions of the scanned roots (buildSessions).
    void takeScanResult(const std::vector<filetree::FolderSystemItemPtr>& roots,
                        const std::shared_ptr<foundation::BlockOperation>& operation,
                        const std::shared_ptr<filetree::FileSystemItemAcceptabilityChecker>& checker) override;
    // Auto-selects in the sessions the list shows (autoselectAllGroups).
    void autoSelect() override { autoselectAllGroups(); }

    void buildSessions(const std::vector<filetree::FolderSystemItemPtr>& roots,
                       const std::shared_ptr<foundation::BlockOperation>& operation,
                       const std::shared_ptr<filetree::FileSystemItemAcceptabilityChecker>& checker);
    // Removes every session.
    void clearGroups();
    // Only the sessions the list shows: one hidden by the search text or the
    // selected-files view is left as it is.
    void autoselectAllGroups();
    // A new, empty session group with the model as its change listener.
    std::shared_ptr<GroupItem> makeGroup() override;

    // The session of each photo placed in one by the last build.
    const std::unordered_map<filetree::FileSystemItemPtr, std::shared_ptr<GroupItem>>& groupsDict() const
    {
        return m_groupsDict;
    }

    // ---- GroupChangeListener
    void autoselectGroup(const std::shared_ptr<GroupItem>& group) override;
    void groupDidChange(GroupItem& group, GroupChangeType change) override;

    PhotoSessionsModel(std::shared_ptr<model::AppContentModelItemsFactory> factory,
                       std::shared_ptr<model::DisplayListModelProxyInterface> groupsProxy,
                       GroupsForceSelect forceSelect);

private:
    // Reads the dates of m_items and drops the photos without one; false when
    // the operation was cancelled.
    bool readCreationDates(const std::shared_ptr<foundation::BlockOperation>& operation);
    void tell(std::shared_ptr<const model::ProgressDescriptor> descriptor, double progress);

    std::weak_ptr<model::PhotoSessionsModelListener> m_listener;
    GroupsForceSelect m_forceSelect;
    std::unordered_map<filetree::FileSystemItemPtr, std::shared_ptr<GroupItem>> m_groupsDict;
    // The photos of the build under way; empty at rest.
    std::vector<filetree::FileSystemItemPtr> m_items;
};

}  // namespace tdl::categories
