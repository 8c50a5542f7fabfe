/*
 * Carries change notices from display items to the callbacks given to the relay. Once attach has
 * joined it to an item's listeners, each notice arrives at tell, which either reports at once or
 * keeps the item until the running delivery ends, when reportGathered reports them together.
 */
#include "ui/views/outline/DisplayItemChangeRelay.h"

namespace tdl::ui {

using namespace displaylists;

void DisplayItemChangeRelay::attach(const std::shared_ptr<DisplayItemChangeRelay>& relay, BaseListDisplayItem& item)
{
    // The first cast that matches decides the one listener list joined; an item of another kind is
    // left without a listener.
    if (auto* file = dynamic_cast<FileItemDisplayImpl*>(&item))
        file->listeners().addOnce(std::static_pointer_cast<FileItemDisplayItemListener>(relay));
    else if (auto* sameNamesFile = dynamic_cast<SameNamesFileItemDisplayImpl*>(&item))
        sameNamesFile->listeners().addOnce(std::static_pointer_cast<SameNamesFileItemDisplayItemListener>(relay));
    else if (auto* group = dynamic_cast<GroupDisplayItem*>(&item))
        group->listeners().addOnce(std::static_pointer_cast<DuplicatesGroupDisplayItemListener>(relay));
    else if (auto* sameNamesGroup = dynamic_cast<SameNamesGroupDisplayItem*>(&item))
        sameNamesGroup->listeners().addOnce(
            std::static_pointer_cast<SameNamesDuplicatesGroupDisplayItemListener>(relay));
    else if (auto* copies = dynamic_cast<SameNamesFilesGroupDisplayItem*>(&item))
        copies->listeners().addOnce(std::static_pointer_cast<SameNamesDuplicatesSectionDisplayItemListener>(relay));
    else if (auto* removeRow = dynamic_cast<RemoveItem*>(&item))
        removeRow->listeners().addOnce(std::static_pointer_cast<RemoveItemListener>(relay));
    else if (auto* section = dynamic_cast<GroupListDisplayItem*>(&item))
        section->listeners().addOnce(std::static_pointer_cast<GroupListDisplayItemListener>(relay));
}

void DisplayItemChangeRelay::tell(const BaseListDisplayItem* item)
{
    assertMainThread("DisplayItemChangeRelay");
    // When keep returns false the item is reported immediately. The callback holds the relay
    // weakly, so a relay destroyed before the delivery ends is skipped.
    if (!m_gathered.keep(item, [weak = weak_from_this()] {
            if (auto relay = weak.lock())
                relay->reportGathered();
        }))
        m_changed(item);
}

void DisplayItemChangeRelay::reportGathered()
{
    const std::vector<const BaseListDisplayItem*> gathered = m_gathered.takeAll();
    // 64 gathered items are still reported singly, 65 make one call; without that callback every
    // item is reported singly.
    if (m_everyRowChanged && gathered.size() > kManyRows) {
        m_everyRowChanged();
        return;
    }
    for (const BaseListDisplayItem* item : gathered)
        m_changed(item);
}

}  // namespace tdl::ui
