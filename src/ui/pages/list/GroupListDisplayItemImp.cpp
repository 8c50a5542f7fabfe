/*
 * Summarises the ticks of a section's rows as one cached state: selected, deselected or mixed. A
 * row's change notice arrives in fileItemDisplayItemChanged(), which either uses it up against a
 * counter or works the state out again from the rows. A state set from outside goes the other way,
 * to the cache and the listeners first and then to the rows.
 */
#include "ui/pages/list/GroupListDisplayItemImp.h"

namespace tdl::ui {

using model::SelectionState;

std::shared_ptr<GroupListDisplayItemImp> GroupListDisplayItemImp::create(std::string name,
                                                                         std::vector<std::shared_ptr<Row>> rows)
{
    auto section = std::make_shared<GroupListDisplayItemImp>(Token{}, std::move(name), std::move(rows));
    // Registration waits until make_shared has returned, because the rows are given a shared
    // pointer to the section, which its constructor cannot supply.
    for (const auto& row : section->groups())
        if (row)
            row->listeners().add(std::static_pointer_cast<displaylists::FileItemDisplayItemListener>(section));
    return section;
}

GroupListDisplayItemImp::GroupListDisplayItemImp(Token, std::string name, std::vector<std::shared_ptr<Row>> rows)
    : DividerSection(std::move(name), std::move(rows))
{
    updateSelectionState();
}

GroupListDisplayItemImp::~GroupListDisplayItemImp()
{
    for (const auto& row : groups())
        if (row)
            row->listeners().remove(static_cast<displaylists::FileItemDisplayItemListener*>(this));
}

void GroupListDisplayItemImp::setSelectionStateCachedValue(SelectionState state)
{
    if (state == m_selectionStateCachedValue)
        return;
    // Stored before the listeners are told, so a nested call with the same state returns at the
    // check above.
    m_selectionStateCachedValue = state;
    m_listeners.forEach(
        [this](GroupListDisplayItemListener& listener) { listener.groupListDisplayItemChanged(*this); });
}

void GroupListDisplayItemImp::setSelectionState(SelectionState state)
{
    if (state == m_selectionStateCachedValue)
        return;
    setSelectionStateCachedValue(state);
    m_ignoreGroupsNotificationsIndex = static_cast<int>(groups().size());
    // Mixed names no single tick value, so the rows keep theirs.
    if (state == SelectionState::mixed)
        return;
    const bool select = state == SelectionState::selected;
    for (const auto& row : groups())
        if (row)
            row->setSelected(select);
}

void GroupListDisplayItemImp::updateSelectionState()
{
    setSelectionStateCachedValue(calculateSelectionState());
}

SelectionState GroupListDisplayItemImp::calculateSelectionState() const
{
    const auto& rows = groups();
    if (rows.empty())
        return SelectionState::mixed;
    // A null row counts as not selected: a selected row followed by a null one gives mixed.
    const bool first = rows.front() && rows.front()->selected();
    for (const auto& row : rows)
        if ((row && row->selected()) != first)
            return SelectionState::mixed;
    return first ? SelectionState::selected : SelectionState::deselected;
}

void GroupListDisplayItemImp::fileItemDisplayItemChanged(displaylists::FileItemDisplayImpl&)
{
    if (m_ignoreGroupsNotificationsIndex > 0) {
        --m_ignoreGroupsNotificationsIndex;
        return;
    }
    updateSelectionState();
}

}  // namespace tdl::ui
