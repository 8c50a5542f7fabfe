#include "ui/pages/list/GroupListDisplayItemImpl.h"

namespace tdl::ui {

using model::SelectionState;

std::shared_ptr<GroupListDisplayItemImpl> GroupListDisplayItemImpl::create(std::string name,
                                                                           std::vector<std::shared_ptr<Row>> rows)
{
    auto section = std::make_shared<GroupListDisplayItemImpl>(Token{}, std::move(name), std::move(rows));
    for (const auto& row : section->groups())
        if (row)
            row->listeners().add(std::static_pointer_cast<displaylists::FileItemDisplayItemListener>(section));
    return section;
}

GroupListDisplayItemImpl::GroupListDisplayItemImpl(Token, std::string name, std::vector<std::shared_ptr<Row>> rows)
    : DividerSection(std::move(name), std::move(rows))
{
    m_ticked.reserve(groups().size());
    for (const auto& row : groups()) {
        const bool ticked = row && row->selected();
        if (m_ticked.emplace(row.get(), ticked).second && ticked)
            ++m_tickedCount;
    }
    updateSelectionState();
}

GroupListDisplayItemImpl::~GroupListDisplayItemImpl()
{
    for (const auto& row : groups())
        if (row)
            row->listeners().remove(static_cast<displaylists::FileItemDisplayItemListener*>(this));
}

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
    for (const auto& row : groups()) {
        if (!row)
            continue;
        const auto seen = m_ticked.find(row.get());
        if (seen != m_ticked.end() && seen->second == select)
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
    if (m_ticked.empty())
        return SelectionState::mixed;
    if (m_tickedCount == 0)
        return SelectionState::deselected;
    return m_tickedCount == m_ticked.size() ? SelectionState::selected : SelectionState::mixed;
}

void GroupListDisplayItemImpl::fileItemDisplayItemChanged(displaylists::FileItemDisplayImpl& item)
{
    if (auto found = m_ticked.find(&item); found != m_ticked.end() && found->second != item.selected()) {
        found->second = item.selected();
        if (found->second)
            ++m_tickedCount;
        else
            --m_tickedCount;
    }
    if (m_ignoreGroupsNotificationsIndex > 0) {
        --m_ignoreGroupsNotificationsIndex;
        return;
    }
    updateSelectionState();
}

}  // namespace tdl::ui
