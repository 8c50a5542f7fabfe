/*
 * Forwards commands down to the inner list presenter and its events up to the listeners. The
 * last-copy rule takes another path: it is set on the configurator, which this object shares with
 * the inner list.
 */
#include "ui/pages/list/FileListPresenterImpl.h"

namespace tdl::ui {

// The list presenter is built from the member, not from the moved-from parameter; this relies on
// m_configurator being declared before m_listPresenter.
FileListPresenterImpl::FileListPresenterImpl(std::shared_ptr<LastCopyGuardedListConfig> configurator,
                                             std::shared_ptr<foundation::Executor> mainQueue)
    : m_configurator(std::move(configurator)), m_listPresenter(m_configurator, std::move(mainQueue))
{
    m_listPresenter.setListener(this);
}

FileListPresenterImpl::~FileListPresenterImpl()
{
    // Unhooked first, so that the inner list cannot call back into a partly destroyed object.
    m_listPresenter.setListener(nullptr);
}

std::shared_ptr<displaylists::BaseListDisplayItem> FileListPresenterImpl::selectedItem() const
{
    return m_listPresenter.selectedItem();
}

std::shared_ptr<GroupListDisplayItem> FileListPresenterImpl::selectedGroupItem() const
{
    return std::dynamic_pointer_cast<GroupListDisplayItem>(m_listPresenter.selectedItem());
}

void FileListPresenterImpl::setStructure(std::shared_ptr<displaylists::ListStructureDisplayItem> structure)
{
    m_listPresenter.displayStructure(std::move(structure));
}

void FileListPresenterImpl::setCanDisableLastItem(bool can)
{
    m_configurator->setCanDisableLastItem(can);
}

void FileListPresenterImpl::listSelectionDidChange()
{
    m_listeners.forEach(
        [this](FileListPresenterListener& listener) { listener.fileListPresenterSelectionDidChange(*this); });
}

void FileListPresenterImpl::moveResponder(ResponderAction action, AtomPresenter&)
{
    // The original sender is dropped and replaced by this presenter.
    m_listeners.forEach([this, action](FileListPresenterListener& listener) { listener.moveResponder(action, *this); });
}

}  // namespace tdl::ui
