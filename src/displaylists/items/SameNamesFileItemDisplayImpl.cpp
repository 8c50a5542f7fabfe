/*
 * Makes the row of one same-name file through its private constructor and hands it to the base's
 * observe before anyone gets it.
 */
#include "displaylists/items/SameNamesFileItemDisplayImpl.h"

namespace tdl::displaylists {

std::shared_ptr<SameNamesFileItemDisplayImpl> SameNamesFileItemDisplayImpl::create(
    Tracker tracker, categories::SameNamesFileItemDisplayContent content)
{
    return observe(std::shared_ptr<SameNamesFileItemDisplayImpl>(
        new SameNamesFileItemDisplayImpl(std::move(tracker), std::move(content))));
}

}  // namespace tdl::displaylists
