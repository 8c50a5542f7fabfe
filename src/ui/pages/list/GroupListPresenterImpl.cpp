/*
 * Passes a structure down to the outline list it owns, and passes that list's selection and focus
 * events up to its own listeners. The chosen group is not stored here but read from the list on
 * each call.
 */
#include "ui/pages/list/GroupListPresenterImpl.h"

namespace tdl::ui {

GroupListPresenterImpl::GroupListPresenterImpl(std::shared_ptr<DisplayListOutlineViewConfig> configurator,
                                               std::shared_ptr<foundation::Executor> mainQueue)
    : m_listPresenter(std::move(configurator), std::move(mainQueue))
{
    m_listPresenter.setListener(this);
}

GroupListPresenterImpl::~GroupListPresenterImpl()
{
    // Detached first, since the list is a member and outlives this body; it must not call back
    // into a half-destroyed presenter.
    m_listPresenter.setListener(nullptr);
}

void GroupListPresenterImpl::setStructure(std::shared_ptr<displaylists::ListStructureDisplayItem> structure)
{
    m_listPresenter.displayStructure(std::move(structure));
}

std::shared_ptr<displaylists::BaseListDisplayItem> GroupListPresenterImpl::selectedGroup() const
{
    return m_listPresenter.selectedItem();
}

void GroupListPresenterImpl::listSelectionDidChange()
{
    m_listeners.forEach([this](GroupListPresenterListener& listener) { listener.groupSelectionDidChange(*this); });
}

void GroupListPresenterImpl::moveResponder(ResponderAction action, AtomPresenter&)
{
    // The sender is replaced: listeners get this presenter, not the inner one.
    m_listeners.forEach(
        [this, action](GroupListPresenterListener& listener) { listener.moveResponder(action, *this); });
}

}  // namespace tdl::ui
