/*
 * Groups file rows into a titled section and derives one check box state from their ticks. The
 * constructor totals, names and sorts the files, and create then joins their listeners. From there
 * each file's report goes through sameNamesFileItemChanged to storeState, which tells the
 * section's own listeners only when the state differs. Two example files, one ticked and one not,
 * are enough to know the state.
 */
#include "displaylists/items/SameNamesFilesGroupDisplayItem.h"

#include "foundation/FileSize.h"
#include "platform/api/CaseInsensitiveText.h"

#include <algorithm>

namespace tdl::displaylists {

using model::SelectionState;

std::shared_ptr<SameNamesFilesGroupDisplayItem> SameNamesFilesGroupDisplayItem::create(Files items, bool haveDuplicates,
                                                                                       bool duplicatesScanningEnabled)
{
    // Joining the files' listeners has to wait until a shared pointer owns the section, so it is
    // done here and not in the constructor.
    auto section = std::shared_ptr<SameNamesFilesGroupDisplayItem>(
        new SameNamesFilesGroupDisplayItem(std::move(items), haveDuplicates, duplicatesScanningEnabled));
    for (const auto& file : section->m_unsortedFileDisplayItems)
        file->listeners().add(section);
    return section;
}

SameNamesFilesGroupDisplayItem::SameNamesFilesGroupDisplayItem(Files items, bool haveDuplicates,
                                                               bool duplicatesScanningEnabled)
    : m_haveDuplicates(haveDuplicates), m_duplicatesScanningEnabled(duplicatesScanningEnabled),
      m_unsortedFileDisplayItems(std::move(items))
{
    for (const auto& file : m_unsortedFileDisplayItems)
        m_totalSize += file->size();
    const std::string count = std::to_string(m_unsortedFileDisplayItems.size());
    m_name = haveDuplicates
        ? count + " duplicates for " + foundation::FileSize::convertToStringFromFileSize(m_totalSize)
        : "Not duplicates: " + count + " files";
    // Sorting works on a copy; the order given by the caller stays in m_unsortedFileDisplayItems,
    // which the searches and setSelectionState use.
    m_fileDisplayItems = m_unsortedFileDisplayItems;
    if (haveDuplicates) {
        std::sort(m_fileDisplayItems.begin(), m_fileDisplayItems.end(), [](const auto& a, const auto& b) {
            return platform::compareIgnoringCase(a->url(), b->url(), nullptr) < 0;
        });
    } else {
        std::sort(m_fileDisplayItems.begin(), m_fileDisplayItems.end(),
                  [](const auto& a, const auto& b) { return a->size() > b->size(); });
    }
    updateSelectionState();
}

SameNamesFilesGroupDisplayItem::~SameNamesFilesGroupDisplayItem()
{
    // This section is already released, so its entries read as gone: pruning drops them.
    for (const auto& file : m_unsortedFileDisplayItems)
        file->listeners().prune();
}

// The raw pointer stays valid as long as the section, which owns the files and does not change the
// vector after construction.
SameNamesFileItemDisplayImpl* SameNamesFilesGroupDisplayItem::firstWithSelection(bool selected) const
{
    for (const auto& file : m_unsortedFileDisplayItems)
        if (file->selected() == selected)
            return file.get();
    return nullptr;
}

void SameNamesFilesGroupDisplayItem::updateSelectionState()
{
    m_exampleOfSelectedItem = firstWithSelection(true);
    m_exampleOfDeselectedItem = firstWithSelection(false);
    storeState();
}

void SameNamesFilesGroupDisplayItem::storeState()
{
    // A section without files has no examples and so reads as deselected. With three files of
    // which one is ticked, both examples exist and the state is mixed.
    SelectionState state = SelectionState::deselected;
    if (m_exampleOfSelectedItem)
        state = m_exampleOfDeselectedItem ? SelectionState::mixed : SelectionState::selected;
    if (state == m_selectionStateCachedValue)
        return;
    m_selectionStateCachedValue = state;
    m_listeners.forEach(
        [this](SameNamesDuplicatesSectionDisplayItemListener& l) { l.sectionSelectionStateChanged(*this); });
}

// Searches the files again only if the changed one was the example for its old state. Take files A
// and B, both unticked, with A as the deselected example. Ticking A makes it the selected example
// and the search finds B, giving mixed; ticking B finds no other, giving selected.
void SameNamesFilesGroupDisplayItem::sameNamesFileItemChanged(SameNamesFileItemDisplayImpl& item)
{
    if (item.selected()) {
        if (!m_exampleOfSelectedItem)
            m_exampleOfSelectedItem = &item;
        if (m_exampleOfDeselectedItem == &item)
            m_exampleOfDeselectedItem = firstWithSelection(false);
    } else {
        if (!m_exampleOfDeselectedItem)
            m_exampleOfDeselectedItem = &item;
        if (m_exampleOfSelectedItem == &item)
            m_exampleOfSelectedItem = firstWithSelection(true);
    }
    storeState();
}

std::vector<std::shared_ptr<SameNamesFileItemDisplayImpl>> SameNamesFilesGroupDisplayItem::setSelectionState(
    SelectionState state)
{
    if (state == m_selectionStateCachedValue)
        return {};
    // Stored before the listeners run, so they read the new state. The examples stay as they are
    // until the files report their own ticks.
    m_selectionStateCachedValue = state;
    m_listeners.forEach(
        [this](SameNamesDuplicatesSectionDisplayItemListener& l) { l.sectionSelectionStateChanged(*this); });
    if (state == SelectionState::mixed)
        return {};
    return {m_unsortedFileDisplayItems.begin(), m_unsortedFileDisplayItems.end()};
}

}  // namespace tdl::displaylists
