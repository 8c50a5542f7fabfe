#include "ui/pages/list/GroupListDisplayItemImpl.h"

namespace tdl::ui {

using model::SelectionState;

std::shared_ptr<GroupListDisplayItemImpl> GroupListDisplayItemImpl::create(std::string name,
                                                                           std::vector<std::shared_ptr<Row>> rows)
{
    auto section = std::make_shared<GroupListDisplayItemImpl>(Token{}, std::move(name), std::move(rows));
    // The sections of an earlier structure of the same rows are gone by now
    // or go soon; their entries are dropped here rather than one by one as
    // each goes, so a new order or search costs one pass over the rows.
    const auto listener = std::static_pointer_cast<displaylists::FileItemDisplayItemListener>(section);
    for (const auto& row : section->groups()) {
        if (!row)
            continue;
        row->listeners().prune();
        row->listeners().add(listener);
    }
    return section;
}

GroupListDisplayItemImpl::GroupListDisplayItemImpl(Token, std::string name, std::vector<std::shared_ptr<Row>> rows)
    : DividerSection(std::move(name), std::move(rows))
{
    m_place.reset(groups().size());
    m_tickAt.assign(groups().size(), -1);
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < groups().size(); ++i) {
        const Row* row = groups()[i].get();
        if (i + kAhead < groups().size())
            m_place.prefetch(groups()[i + kAhead].get());
        if (!m_place.insert(row, static_cast<int>(i)))
            continue;
        const bool ticked = row && row->selected();
        m_tickAt[i] = ticked ? 1 : 0;
        if (ticked)
            ++m_tickedCount;
    }
    updateSelectionState();
}

// The rows hold the section weakly: their entries expire with it.
GroupListDisplayItemImpl::~GroupListDisplayItemImpl() = default;

void GroupListDisplayItemImpl::setSelectionStateCachedValue(SelectionState state)
{
    if (state == m_selectionStateCachedValue)
        return;
    m_selectionStateCachedValue = state;
    m_listeners.forEach(
        [this](GroupListDisplayItemListener& listener) { listener.groupListDisplayItemChanged(*this); });
}

std::vector<displaylists::Tracker> GroupListDisplayItemImpl::setSelectionState(SelectionState state)
{
    if (state == m_selectionStateCachedValue)
        return {};
    setSelectionStateCachedValue(state);
    if (state == SelectionState::mixed) {
        m_ignoreGroupsNotificationsIndex = 0;
        return {};
    }
    // Only a row whose tick changes sends a notice: a row already in the
    // wanted state is not asked, and not counted among the notices to
    // swallow, or a later real change would be swallowed in its place.
    const bool select = state == SelectionState::selected;
    std::vector<displaylists::Tracker> rows;
    for (std::size_t i = 0; i < groups().size(); ++i) {
        const auto& row = groups()[i];
        if (!row)
            continue;
        const std::size_t first = m_tickAt[i] < 0 ? static_cast<std::size_t>(m_place.find(row.get())) : i;
        if ((m_tickAt[first] == 1) == select)
            continue;
        rows.push_back(row->tracker());
    }
    m_ignoreGroupsNotificationsIndex = static_cast<int>(rows.size());
    return rows;
}

void GroupListDisplayItemImpl::updateSelectionState()
{
    setSelectionStateCachedValue(calculateSelectionState());
}

SelectionState GroupListDisplayItemImpl::calculateSelectionState() const
{
    if (m_place.empty())
        return SelectionState::mixed;
    if (m_tickedCount == 0)
        return SelectionState::deselected;
    return m_tickedCount == m_place.size() ? SelectionState::selected : SelectionState::mixed;
}

void GroupListDisplayItemImpl::fileItemDisplayItemChanged(displaylists::FileItemDisplayImpl& item)
{
    if (!m_gathered.keep(&item, [weak = weak_from_this()] {
            if (auto section = weak.lock())
                section->takeGatheredNotices();
        }))
        takeNotice(item);
}

void GroupListDisplayItemImpl::takeNotice(const displaylists::FileItemDisplayImpl& item)
{
    if (const int place = m_place.find(&item); place >= 0) {
        signed char& tick = m_tickAt[static_cast<std::size_t>(place)];
        if ((tick == 1) != item.selected()) {
            tick = item.selected() ? 1 : 0;
            if (item.selected())
                ++m_tickedCount;
            else
                --m_tickedCount;
        }
    }
    if (m_ignoreGroupsNotificationsIndex > 0) {
        --m_ignoreGroupsNotificationsIndex;
        return;
    }
    updateSelectionState();
}

void GroupListDisplayItemImpl::takeGatheredNotices()
{
    const std::vector<const Row*> gathered = m_gathered.takeAll();
    if (gathered.size() <= kManyNotices) {
        // The rows are this section's own, alive while it is.
        for (const Row* row : gathered)
            takeNotice(*row);
        return;
    }
    // Every row's tick read afresh in one pass (the rows are this section's,
    // alive while it is), then the notices swallowed or shown as one.
    std::size_t ticked = 0;
    for (std::size_t i = 0; i < groups().size(); ++i) {
        if (m_tickAt[i] < 0)
            continue;
        const Row* row = groups()[i].get();
        m_tickAt[i] = row && row->selected() ? 1 : 0;
        ticked += static_cast<std::size_t>(m_tickAt[i]);
    }
    m_tickedCount = ticked;
    const auto notices = static_cast<int>(gathered.size());
    if (m_ignoreGroupsNotificationsIndex >= notices) {
        m_ignoreGroupsNotificationsIndex -= notices;
        return;
    }
    m_ignoreGroupsNotificationsIndex = 0;
    updateSelectionState();
}

}  // namespace tdl::ui
