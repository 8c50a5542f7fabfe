/*
 * Holds a copy of a bag's figures and replaces it with each delivery from the change center, then
 * tells its listeners. The observation starts in create() and ends in the destructor.
 */
#include "model/selection/SelectionBagDisplayInfoImpl.h"

#include <utility>

namespace tdl::model {

SelectionBagDisplayInfoImpl::SelectionBagDisplayInfoImpl(Tracker tracker, SelectionBagDisplayContent content)
    : m_tracker(std::move(tracker)), m_content(content)
{}

std::shared_ptr<SelectionBagDisplayInfoImpl> SelectionBagDisplayInfoImpl::create(Tracker tracker,
                                                                                 SelectionBagDisplayContent content)
{
    std::shared_ptr<SelectionBagDisplayInfoImpl> info(new SelectionBagDisplayInfoImpl(std::move(tracker), content));
    // Done after construction because the observer is handed over as a shared_ptr.
    info->m_tracker.addContentObserver(info);
    return info;
}

SelectionBagDisplayInfoImpl::~SelectionBagDisplayInfoImpl()
{
    m_tracker.removeContentObserver(this);
}

void SelectionBagDisplayInfoImpl::contentDidChange(AppContentModelChangeCenter::Id, const std::any& value)
{
    // The pointer form of any_cast yields null for another type instead of throwing.
    const auto* content = std::any_cast<SelectionBagDisplayContent>(&value);
    if (!content)
        return;
    // Stored first, so listeners read the new figures.
    m_content = *content;
    m_listeners.forEach([this](SelectionBagInfoListener& listener) { listener.selectionBagInfoChanged(*this); });
}

}  // namespace tdl::model
