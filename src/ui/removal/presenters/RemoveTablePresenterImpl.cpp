/*
 * Joins the remove table's configuration to the display-list presenter that shows it, and forwards
 * view, focus and structure calls to that pair. The model gateway given to the constructor goes
 * straight into the configuration and is not kept here.
 */
#include "ui/removal/presenters/RemoveTablePresenterImpl.h"

#include "ui/removal/table/RemoveTableViewConfig.h"
#include "ui/views/lists/BaseListDisplayItemOutlineViewController.h"
#include "ui/views/lists/DisplayListPresenterImpl.h"
#include "ui/views/outline/CommonOutlineView.h"

namespace tdl::ui {

RemoveTablePresenterImpl::RemoveTablePresenterImpl(std::shared_ptr<foundation::Executor> mainQueue,
                                                   std::shared_ptr<RemoveModelGateway> model)
    : m_config(std::make_shared<RemoveTableViewConfig>(std::move(model))),
      m_vc(std::make_unique<DisplayListPresenterImpl>(m_config, std::move(mainQueue)))
{}

// Defined here because the header only forward-declares DisplayListPresenterImpl, and the
// unique_ptr needs the full type to delete it.
RemoveTablePresenterImpl::~RemoveTablePresenterImpl() = default;

void RemoveTablePresenterImpl::show(std::shared_ptr<displaylists::ListStructureDisplayItem> structure,
                                    removal::RemoveListView viewMode)
{
    m_config->setViewMode(viewMode);
    m_vc->displayStructure(std::move(structure));
}

removal::RemoveListView RemoveTablePresenterImpl::viewMode() const
{
    return m_config->viewMode();
}

CommonOutlineView& RemoveTablePresenterImpl::outlineView() const
{
    // Both pointers are followed unchecked, so the controller and its outline view must exist by
    // now.
    return *m_vc->controller()->outlineView();
}

QWidget* RemoveTablePresenterImpl::view()
{
    return m_vc->view();
}

void RemoveTablePresenterImpl::takeFocus()
{
    m_vc->takeFocus();
}

}  // namespace tdl::ui
