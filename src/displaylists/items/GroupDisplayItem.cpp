/*
 * Makes a group's row that observes its id from creation, leaving deliveries to the
 * AbstractDisplayItem base.
 */
#include "displaylists/items/GroupDisplayItem.h"

namespace tdl::displaylists {

std::shared_ptr<GroupDisplayItem> GroupDisplayItem::create(Tracker tracker, categories::GroupItemDisplayContent content)
{
    return observe(std::shared_ptr<GroupDisplayItem>(new GroupDisplayItem(std::move(tracker), std::move(content))));
}

}  // namespace tdl::displaylists
