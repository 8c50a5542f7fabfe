#pragma once

#include "displaylists/items/FileItemDisplayImpl.h"
#include "displaylists/sections/DividerSection.h"
#include "foundation/PointerIndex.h"
#include "model/changes/AppContentModelChangeCenter.h"
#include "ui/views/cells/GroupListDisplayItem.h"

#include <memory>
#include <string>
#include <vector>

namespace tdl::ui {

// One section of a sectioned file list: its rows, and a three-state summary
// of their ticks that the section cell's check box shows. Setting the state
// ticks or unticks every row not yet in that state; the notices of those
// rows that follow are then swallowed, as many as rows were asked, so the
// box keeps the state the user chose instead of passing through mixed. A rebuilt
// list makes new sections. Made with create(): the rows hold it weakly.
// The notices of one delivery of the change center are taken when it ends:
// one by one when they are few, else by one pass over the rows (a select-all
// of a long list). Main thread.
class GroupListDisplayItemImpl final : public displaylists::DividerSection<displaylists::FileItemDisplayImpl>,
                                       public GroupListDisplayItem,
                                       public displaylists::FileItemDisplayItemListener,
                                       public std::enable_shared_from_this<GroupListDisplayItemImpl> {
    struct Token {};

public:
    using Row = displaylists::FileItemDisplayImpl;

    static std::shared_ptr<GroupListDisplayItemImpl> create(std::string name, std::vector<std::shared_ptr<Row>> rows);
    GroupListDisplayItemImpl(Token, std::string name, std::vector<std::shared_ptr<Row>> rows);
    ~GroupListDisplayItemImpl() override;

    const std::string& name() const override { return DividerSection::name(); }
    model::SelectionState selectionState() const override { return m_selectionStateCachedValue; }
    // Shows `state` at once and answers the rows whose files the model must
    // tick or untick for it (none for mixed, for no change, or for rows
    // already in that state); the caller sends them, and their notices that
    // follow are not taken for a mix.
    std::vector<displaylists::Tracker> setSelectionState(model::SelectionState state);
    foundation::WeakObjects<GroupListDisplayItemListener>& listeners() override { return m_listeners; }
    int ignoreGroupsNotificationsIndex() const { return m_ignoreGroupsNotificationsIndex; }

    void updateSelectionState();
    // Mixed for a section without rows. From the ticks the section has seen
    // (one count kept up per notice, so a list of many rows ticked one by one
    // costs one step per row, not a walk of the section).
    model::SelectionState calculateSelectionState() const;

    void fileItemDisplayItemChanged(displaylists::FileItemDisplayImpl& item) override;

private:
    static constexpr std::size_t kManyNotices = 64;

    void setSelectionStateCachedValue(model::SelectionState state);
    // One notice of `item`: its tick counted, then swallowed or shown.
    void takeNotice(const displaylists::FileItemDisplayImpl& item);
    void takeGatheredNotices();

    foundation::WeakObjects<GroupListDisplayItemListener> m_listeners;
    model::SelectionState m_selectionStateCachedValue = model::SelectionState::deselected;
    int m_ignoreGroupsNotificationsIndex = 0;
    // The last tick seen of each row by its place in groups() (-1 for a
    // row's later places, when it is listed twice), where each row first
    // stands, and how many rows are ticked.
    std::vector<signed char> m_tickAt;
    foundation::PointerIndex m_place;
    std::size_t m_tickedCount = 0;
    // Notices of the running delivery, in order; only pointers: a row is
    // looked up in m_place before it is read.
    model::DeliveryGathering<const Row*> m_gathered;
};

}  // namespace tdl::ui
