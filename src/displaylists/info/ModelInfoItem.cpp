/*
 * Creates a category's figures and registers them as a content provider in one step; registering
 * takes the owning shared_ptr, which the constructor does not have.
 */
#include "displaylists/info/ModelInfoItem.h"

namespace tdl::displaylists {

std::shared_ptr<ModelInfoItem> ModelInfoItem::create(Tracker tracker, model::DisplayElement element,
                                                     std::shared_ptr<GeneralInfoCalculator> total)
{
    auto item = std::shared_ptr<ModelInfoItem>(new ModelInfoItem(std::move(tracker), element, std::move(total)));
    item->m_tracker.registerContentProvider(item);
    return item;
}

}  // namespace tdl::displaylists
