/*
 * Keeps the sidebar's total current: create returns a row already observing its tracker's id, and
 * each delivery ends by telling the listener if it is still alive.
 */
#include "displaylists/info/GeneralInfoDisplayItemImpl.h"

namespace tdl::displaylists {

std::shared_ptr<GeneralInfoDisplayItemImpl> GeneralInfoDisplayItemImpl::create(Tracker tracker,
                                                                               GeneralInfoContent content)
{
    auto item = std::shared_ptr<GeneralInfoDisplayItemImpl>(new GeneralInfoDisplayItemImpl(std::move(tracker), content));
    // Done after construction because registering needs a shared_ptr that owns the item.
    item->m_tracker.addContentObserver(item);
    return item;
}

void GeneralInfoDisplayItemImpl::contentDidChange(Id, const std::any& content)
{
    if (const auto* total = std::any_cast<GeneralInfoContent>(&content))
        m_content = *total;
    if (auto l = m_listener.lock())
        l->generalInfoChanged(*this);
}

}  // namespace tdl::displaylists
