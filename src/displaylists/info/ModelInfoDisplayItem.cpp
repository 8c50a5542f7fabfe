/*
 * Makes a category's sidebar row that already observes its id, then passes each delivery on to the
 * listeners once the figures are updated.
 */
#include "displaylists/info/ModelInfoDisplayItem.h"

namespace tdl::displaylists {

std::shared_ptr<ModelInfoDisplayItem> ModelInfoDisplayItem::create(Tracker tracker, ModelInfoItemDisplayData content)
{
    auto item = std::shared_ptr<ModelInfoDisplayItem>(new ModelInfoDisplayItem(std::move(tracker), content));
    item->m_tracker.addContentObserver(item);
    return item;
}

void ModelInfoDisplayItem::contentDidChange(Id, const std::any& content)
{
    // The pointer form of any_cast gives null on a type mismatch instead of throwing.
    if (const auto* data = std::any_cast<ModelInfoItemDisplayData>(&content))
        m_content = *data;
    m_listeners.forEach([this](model::SubModelBaseDisplayInfoListener& l) { l.subModelInfoChanged(*this); });
}

}  // namespace tdl::displaylists
