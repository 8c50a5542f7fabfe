#pragma once

#include "displaylists/items/SameNamesFileItemDisplayImpl.h"
#include "model/selection/SelectionState.h"

#include <memory>
#include <string>
#include <vector>

namespace tdl::displaylists {

class SameNamesFilesGroupDisplayItem;

class SameNamesDuplicatesSectionDisplayItemListener {
public:
    virtual ~SameNamesDuplicatesSectionDisplayItemListener() = default;
    virtual void sectionSelectionStateChanged(SameNamesFilesGroupDisplayItem& item) = 0;
};

// A section of a same-name group's file list: a set of copies of one file, or
// the closing "Not duplicates" row of the other files. It listens to its
// files and keeps their selection state without walking them on every change.
// Made by the same-names structure on the main thread; main thread only.
class SameNamesFilesGroupDisplayItem final : public virtual BaseListDisplayItem,
                                             public SameNamesFileItemDisplayItemListener,
                                             public std::enable_shared_from_this<SameNamesFilesGroupDisplayItem> {
public:
    using Files = std::vector<std::shared_ptr<SameNamesFileItemDisplayImpl>>;

    // Joins the listeners of every file.
    static std::shared_ptr<SameNamesFilesGroupDisplayItem> create(Files items, bool haveDuplicates,
                                                                  bool duplicatesScanningEnabled);
    ~SameNamesFilesGroupDisplayItem() override;

    const std::string& name() const { return m_name; }
    bool haveDuplicates() const { return m_haveDuplicates; }
    bool duplicatesScanningEnabled() const { return m_duplicatesScanningEnabled; }
    std::int64_t totalSize() const { return m_totalSize; }
    // Copies by path (letter case ignored), other files largest first.
    const Files& fileDisplayItems() const { return m_fileDisplayItems; }
    foundation::WeakObjects<SameNamesDuplicatesSectionDisplayItemListener>& listeners() { return m_listeners; }

    model::SelectionState selectionState() const { return m_selectionStateCachedValue; }
    // The section's check box: shows `state` and answers the files whose
    // ticks the caller asks the model to change, one request each (none for
    // `mixed` or no change).
    std::vector<std::shared_ptr<SameNamesFileItemDisplayImpl>> setSelectionState(model::SelectionState state);

    void sameNamesFileItemChanged(SameNamesFileItemDisplayImpl& item) override;

private:
    SameNamesFilesGroupDisplayItem(Files items, bool haveDuplicates, bool duplicatesScanningEnabled);
    void updateSelectionState();
    void storeState();
    SameNamesFileItemDisplayImpl* firstWithSelection(bool selected) const;

    bool m_haveDuplicates;
    bool m_duplicatesScanningEnabled;
    foundation::WeakObjects<SameNamesDuplicatesSectionDisplayItemListener> m_listeners;
    std::string m_name;
    Files m_unsortedFileDisplayItems;
    Files m_fileDisplayItems;
    std::int64_t m_totalSize = 0;
    model::SelectionState m_selectionStateCachedValue = model::SelectionState::deselected;
    SameNamesFileItemDisplayImpl* m_exampleOfSelectedItem = nullptr;
    SameNamesFileItemDisplayImpl* m_exampleOfDeselectedItem = nullptr;
};

}  // namespace tdl::displaylists
