/*
 * Shows the remove list by pairing a RemoveTableViewConfig, made without a model gateway, with the
 * DisplayListPresenterImpl that is given it. show feeds both, and the remaining methods pass on
 * what the two hold.
 */
#include "ui/removal/presenters/RemoveTablePresenterImp.h"

#include "ui/removal/table/RemoveTableViewConfig.h"
#include "ui/views/lists/BaseListDisplayItemOutlineViewController.h"
#include "ui/views/lists/DisplayListPresenterImpl.h"
#include "ui/views/outline/CommonOutlineView.h"

namespace tdl::ui {

// Both members share the one config, so m_config has to be initialised before m_vc, whose
// initialiser reads it.
RemoveTablePresenterImp::RemoveTablePresenterImp(std::shared_ptr<foundation::Executor> mainQueue)
    : m_config(std::make_shared<RemoveTableViewConfig>()),
      m_vc(std::make_unique<DisplayListPresenterImpl>(m_config, std::move(mainQueue)))
{}

RemoveTablePresenterImp::~RemoveTablePresenterImp() = default;

void RemoveTablePresenterImp::show(std::shared_ptr<displaylists::ListStructureDisplayItem> structure,
                                   removal::RemoveListView viewMode)
{
    m_config->setViewMode(viewMode);
    m_vc->displayStructure(std::move(structure));
}

removal::RemoveListView RemoveTablePresenterImp::viewMode() const
{
    return m_config->viewMode();
}

CommonOutlineView& RemoveTablePresenterImp::outlineView() const
{
    return *m_vc->controller()->outlineView();
}

QWidget* RemoveTablePresenterImp::view()
{
    return m_vc->view();
}

void RemoveTablePresenterImp::takeFocus()
{
    m_vc->takeFocus();
}

}  // namespace tdl::ui
