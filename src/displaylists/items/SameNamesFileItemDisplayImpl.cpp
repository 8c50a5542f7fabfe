#include "displaylists/items/SameNamesFileItemDisplayImpl.h"

#include "categories/samenames/SameNamesFileItem.h"
#include "model/requests/SelectFileItemAction.h"

namespace tdl::displaylists {

std::shared_ptr<SameNamesFileItemDisplayImpl> SameNamesFileItemDisplayImpl::create(
    Tracker tracker, categories::SameNamesFileItemDisplayContent content)
{
    return observe(std::shared_ptr<SameNamesFileItemDisplayImpl>(
        new SameNamesFileItemDisplayImpl(std::move(tracker), std::move(content))));
}

void SameNamesFileItemDisplayImpl::setSelected(bool selected)
{
    std::make_shared<model::SelectFileItemAction<categories::SameNamesFileItem>>(displayTracker(), selected)->push();
}

}  // namespace tdl::displaylists
