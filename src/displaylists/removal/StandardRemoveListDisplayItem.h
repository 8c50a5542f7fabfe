#pragma once

#include "displaylists/items/BaseListDisplayItem.h"
#include "displaylists/removal/RemoveViewRepresentation.h"
#include "removal/list/StandardRemoveListSnapshot.h"

#include <memory>

namespace tdl::displaylists {

// What the remove sheet holds of a remove list: the list's rows arranged for
// one view mode, fixed when made, and its live figures, which follow the
// list through the change center. Its tracker is where the sheet's gateway
// sends the list's commands.
//
// Threads. The requests make it on the model queue from the list's
// snapshot, which holds trackers and copied values only, and hand it to
// their completion; it observes the list's id from then on, so no delivery
// after the snapshot is missed. From the hand-over on it is used on the main
// thread only, and it never reaches a model object: the row display items
// and their structure are made there from the snapshot at the first
// removeList(), each row observing its own id; those rows then announce
// their ids once, so that the model re-publishes any change that was
// delivered between the snapshot and the rows' making.
class StandardRemoveListDisplayItem final : public RemoveViewRepresentation, public model::DisplayContentObserver {
public:
    // Observes the list's id from now on. Any thread (the model queue).
    static std::shared_ptr<StandardRemoveListDisplayItem> create(removal::StandardRemoveListSnapshot snapshot);
    ~StandardRemoveListDisplayItem() override;
    StandardRemoveListDisplayItem(const StandardRemoveListDisplayItem&) = delete;
    StandardRemoveListDisplayItem& operator=(const StandardRemoveListDisplayItem&) = delete;

    const Tracker& tracker() const { return m_tracker; }
    const removal::StandardRemoveListData& content() const { return m_content; }

    // ---- RemoveViewRepresentation
    foundation::WeakObjects<RemoveViewRepresentationListener>& listeners() override { return m_listeners; }
    const model::ContinuousUnfailableActionState& state() const override { return m_content.state; }
    int failedToRemoveItemsCount() const override { return m_content.failedToRemoveItemsCount; }
    int successfullyRemovedItemsCount() const override { return m_content.successfullyRemovedItemsCount; }
    std::shared_ptr<ListStructureDisplayItem> removeList() const override;
    std::int64_t totalSize() const override { return m_content.totalSize; }
    int totalCount() const override { return m_content.totalCount; }
    removal::RemoveListView viewMode() const override { return m_viewMode; }
    void setViewMode(removal::RemoveListView mode) override { m_viewMode = mode; }
    bool isAllItemsSelected() const override { return m_content.isAllItemsSelected; }
    bool hasSelectedItem() const override { return m_content.hasSelectedItem; }

    // ---- DisplayContentObserver: the list's StandardRemoveListData replaces
    // the figures and every listener is told; other content is ignored.
    void contentDidChange(Id id, const std::any& content) override;

private:
    explicit StandardRemoveListDisplayItem(removal::StandardRemoveListSnapshot snapshot);

    const Tracker m_tracker;
    foundation::WeakObjects<RemoveViewRepresentationListener> m_listeners;
    // The rows until the structure is made from them.
    mutable std::shared_ptr<const removal::RemoveListRowsSnapshot> m_rows;
    mutable std::shared_ptr<ListStructureDisplayItem> m_removeList;
    removal::RemoveListView m_viewMode = removal::RemoveListView::plane;
    removal::StandardRemoveListData m_content;
};

}  // namespace tdl::displaylists
