#pragma once

// One file of a group during a copy-name separation, with the folder choice
// of its path. Lives for one separation.

#include "autoselection/interfaces/AutoSelectChoice.h"
#include "autoselection/interfaces/AutoselectableItem.h"

#include <cstdint>

namespace tdl::autoselection {

class AutoSelectManager;

class AutoSelectItem {
public:
    // With a manager the choice is the manager's for the item's path; without, none.
    AutoSelectItem(AutoselectableItemPtr item, const AutoSelectManager* manager);

    const AutoselectableItemPtr& getDuplicateItem() const { return m_item; }
    AutoSelectChoice getChoice() const { return m_choice; }
    // Ignored once the choice is never-select: such a file is never picked.
    void setChoice(AutoSelectChoice choice)
    {
        if (m_choice != AutoSelectChoice::neverSelect)
            m_choice = choice;
    }
    // 1: the item's own tree node, 2: its parent folder, n: the (n-1)-th
    // ancestor; null when the chain ends first.
    const filetree::FileSystemItem* getComponentWithIndex(std::int64_t index) const;

private:
    AutoselectableItemPtr m_item;
    AutoSelectChoice m_choice = AutoSelectChoice::noPreference;
};

}  // namespace tdl::autoselection
