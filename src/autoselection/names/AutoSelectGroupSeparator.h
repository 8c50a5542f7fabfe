#pragma once

// The copy-name separation of one group: which of its files are copies to
// select. Files in the always-select folder are picked (unless every file
// lies there: then the folder is ignored for this group); the others are
// bucketed by the core name of their file names, and in each bucket every
// file whose name ranks above the lowest is picked. Files that tie are
// ranked again by their parent folders' names, one level up at a time, so
// of two "photo.jpg" in "Trip" and "Trip copy" the second is picked. Files
// in never-select folders are never picked, and in each bucket at least one
// file is left.
//
// Lives for one separation, on the model's serial queue.

#include "autoselection/interfaces/AutoselectableItem.h"
#include "autoselection/names/AutoSelectItem.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tdl::autoselection {

class AutoSelectManager;

class AutoSelectGroupSeparator {
public:
    explicit AutoSelectGroupSeparator(AutoselectableItems items) : m_itemsForSeparate(std::move(items)) {}

    // The manager gives the folder choices and the name ranks.
    void separateItemsUsingManager(const AutoSelectManager& manager);
    // The files to select, in the order given; none before a separation.
    const std::optional<AutoselectableItems>& getItemsForSelect() const { return m_itemsForAutoSelect; }

private:
    // Ranks the entries `start` at `deep` and, for ties, the levels above.
    void selectUsingPathItems(std::vector<std::size_t> start, std::int64_t deep, const AutoSelectManager& manager);
    void prepareResult();

    AutoselectableItems m_itemsForSeparate;
    std::vector<AutoSelectItem> m_items;
    std::vector<bool> m_picked;  // by index into m_items
    std::optional<AutoselectableItems> m_itemsForAutoSelect;
};

}  // namespace tdl::autoselection
