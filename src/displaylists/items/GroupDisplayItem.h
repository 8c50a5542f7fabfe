#pragma once

#include "categories/groups/GroupItemDisplayContent.h"
#include "displaylists/items/AbstractDisplayItem.h"
#include "displaylists/items/DisplayListsEnvironment.h"
#include "displaylists/items/DividableItem.h"
#include "model/selection/SelectionBag.h"

#include <functional>
#include <memory>

namespace tdl::displaylists {

class GroupDisplayItem;

// Told on the main thread after each content delivery of a group row.
class DuplicatesGroupDisplayItemListener {
public:
    virtual ~DuplicatesGroupDisplayItemListener() = default;
    virtual void duplicatesGroupDisplayItemChanged(GroupDisplayItem& item) = 0;
};

// The row of one duplicates group (or photo session). Its requests (its
// files, ticking them all) are the page gateway's, by the row's tracker.
// Main thread.
class GroupDisplayItem final
    : public AbstractDisplayItem<categories::GroupItemDisplayContent, DuplicatesGroupDisplayItemListener>,
      public DividableItem {
public:
    static std::shared_ptr<GroupDisplayItem> create(Tracker tracker, categories::GroupItemDisplayContent content);

    std::size_t totalDuplicatesCount() const { return content().totalDuplicatesCount; }
    std::size_t selectedDuplicatesCount() const { return content().selectedDuplicatesCount; }
    const std::string& theMostRelevantItemUrl() const { return content().theMostRelevantItemUrl; }
    std::int64_t totalSize() const { return content().totalSize; }
    Date date() const { return content().date; }
    model::FileType fileType() const { return content().fileType; }
    model::GroupNameType nameType() const { return content().nameType; }

    // ---- DividableItem
    const Tracker& tracker() const override { return displayTracker(); }
    std::int64_t dividableSize() const override { return totalSize(); }
    Date dividableDate() const override { return date(); }
    model::FileType dividableFileType() const override { return fileType(); }
    std::optional<Id> rowId() const override { return displayTracker().id(); }

private:
    using AbstractDisplayItem::AbstractDisplayItem;
    void notifyListener(DuplicatesGroupDisplayItemListener& listener) override
    {
        listener.duplicatesGroupDisplayItemChanged(*this);
    }
};

}  // namespace tdl::displaylists
