/*
 * Makes the row of one same-name group through its private constructor and hands it to the base's
 * observe before returning it.
 */
#include "displaylists/items/SameNamesGroupDisplayItem.h"

namespace tdl::displaylists {

std::shared_ptr<SameNamesGroupDisplayItem> SameNamesGroupDisplayItem::create(
    Tracker tracker, categories::SameNamesGroupItemDisplayContent content)
{
    return observe(std::shared_ptr<SameNamesGroupDisplayItem>(
        new SameNamesGroupDisplayItem(std::move(tracker), std::move(content))));
}

}  // namespace tdl::displaylists
