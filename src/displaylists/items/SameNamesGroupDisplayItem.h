/*
 * Row object for a whole group of same-name files. Its figures are read from the content held by
 * the base, and the DividableItem overrides offer the same size, date and type under neutral
 * names, so code that splits a list into sections needs no knowledge of this row type. Changes
 * reach listeners through notifyListener.
 */
#pragma once

#include "categories/samenames/SameNamesDisplayContents.h"
#include "displaylists/items/AbstractDisplayItem.h"
#include "displaylists/items/DividableItem.h"

#include <memory>

namespace tdl::displaylists {

class SameNamesGroupDisplayItem;

class SameNamesDuplicatesGroupDisplayItemListener {
public:
    virtual ~SameNamesDuplicatesGroupDisplayItemListener() = default;
    virtual void sameNamesGroupItemChanged(SameNamesGroupDisplayItem& item) = 0;
};

// The row of one group of same-name files. Main thread.
class SameNamesGroupDisplayItem final : public AbstractDisplayItem<categories::SameNamesGroupItemDisplayContent,
                                                                   SameNamesDuplicatesGroupDisplayItemListener>,
                                        public DividableItem {
public:
    static std::shared_ptr<SameNamesGroupDisplayItem> create(Tracker tracker,
                                                             categories::SameNamesGroupItemDisplayContent content);

    Date lastModificationDate() const { return content().lastModificationDate; }
    std::size_t totalDuplicatesCount() const { return content().totalDuplicatesCount; }
    // Comes ready-made with the content, as the total does; the row does not count files itself.
    std::size_t selectedDuplicatesCount() const { return content().selectedDuplicatesCount; }
    const std::string& theMostRelevantItemUrl() const { return content().theMostRelevantItemUrl; }
    std::int64_t totalSize() const { return content().totalSize; }
    model::FileType fileType() const { return content().fileType; }

    // ---- DividableItem
    const Tracker& tracker() const override { return displayTracker(); }
    // Sections by size go by the whole group's total, not by the size of a single file.
    std::int64_t dividableSize() const override { return totalSize(); }
    Date dividableDate() const override { return lastModificationDate(); }
    model::FileType dividableFileType() const override { return fileType(); }
    // Always filled for this row, with the id its tracker carries.
    std::optional<Id> rowId() const override { return displayTracker().id(); }

private:
    using AbstractDisplayItem::AbstractDisplayItem;
    // Passes the concrete row, so a listener shared by several groups knows which one changed.
    void notifyListener(SameNamesDuplicatesGroupDisplayItemListener& listener) override
    {
        listener.sameNamesGroupItemChanged(*this);
    }
};

}  // namespace tdl::displaylists
