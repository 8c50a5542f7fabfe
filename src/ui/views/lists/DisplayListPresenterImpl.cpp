/*
 * Connects a list controller with the page that owns the pane, acting as the controller's listener
 * and data source. A selection notice stores the selected item and its neighbour in the
 * structure's SelectionContainer; after a reload rowToSelect() reads them back and finds their
 * row. The controller is a widget that a Qt parent may delete, so m_vc can become null at any time
 * after construction.
 */
#include "ui/views/lists/DisplayListPresenterImpl.h"

#include "displaylists/items/SelectionContainer.h"
#include "ui/views/cells/GroupListDisplayItem.h"
#include "ui/views/lists/BaseListDisplayItemOutlineViewController.h"
#include "ui/views/lists/DisplayListPresenterListener.h"
#include "ui/views/outline/CommonOutlineView.h"

namespace tdl::ui {

using displaylists::BaseListDisplayItem;
using displaylists::SelectionContainer;

DisplayListPresenterImpl::DisplayListPresenterImpl(std::shared_ptr<DisplayListOutlineViewConfig> config,
                                                   std::shared_ptr<foundation::Executor> mainQueue)
    : m_config(std::move(config)), m_vc(new BaseListDisplayItemOutlineViewController(std::move(mainQueue)))
{
    // Has to precede loadView(), which would otherwise set up the outline view from the
    // controller's default configuration.
    m_vc->setConfig(m_config);
    m_vc->setListener(this);
    m_vc->setDataSource(this);
    m_vc->loadView();
    m_vc->outlineView()->setMenuBuilder(m_config);
}

DisplayListPresenterImpl::~DisplayListPresenterImpl()
{
    if (m_vc) {
        // Both pointers are cleared before the delete so that the controller cannot call into a
        // presenter that is being destroyed.
        m_vc->setListener(nullptr);
        m_vc->setDataSource(nullptr);
        delete m_vc.data();
    }
}

DisplayListPresenter::Item DisplayListPresenterImpl::selectedItem() const
{
    return m_vc ? m_vc->selectedItem() : nullptr;
}

DisplayListPresenter::Item DisplayListPresenterImpl::selectedItemNeighbor() const
{
    return m_vc ? m_vc->selectedItemNeighbor() : nullptr;
}

DisplayListPresenter::Item DisplayListPresenterImpl::parentOfSelectedItem() const
{
    auto parent = m_vc ? m_vc->parentOfSelectedItem() : nullptr;
    // A parent that is not a group is reported as null.
    return std::dynamic_pointer_cast<GroupListDisplayItem>(parent) ? parent : nullptr;
}

void DisplayListPresenterImpl::displayStructure(std::shared_ptr<displaylists::ListStructureDisplayItem> structure)
{
    if (m_vc)
        m_vc->setStructureToDisplay(std::move(structure));
}

void DisplayListPresenterImpl::selectItem(const std::function<bool(const BaseListDisplayItem&)>& where)
{
    if (!m_vc || !m_vc->structureToDisplay())
        return;
    std::shared_ptr<BaseListDisplayItem> found;
    displaylists::enumerateItems(*m_vc->structureToDisplay(),
                                 [&](const std::shared_ptr<BaseListDisplayItem>& item, bool& stop) {
                                     if (item && where(*item)) {
                                         found = item;
                                         // Ends the enumeration, so the first match wins.
                                         stop = true;
                                     }
                                 });
    if (!found)
        return;
    // An item can be in the structure without having a row; the selection then stays as it is.
    const int row = m_vc->outlineView()->rowForItem(found.get());
    if (row >= 0)
        m_vc->outlineView()->selectRow(row);
}

void DisplayListPresenterImpl::showPreviewOfSelectedItem()
{
    m_config->showPreview(selectedItem());
}

void DisplayListPresenterImpl::reloadData()
{
    // Only asks for a repaint; the structure is not loaded again.
    if (m_vc)
        m_vc->outlineView()->viewport()->update();
}

QWidget* DisplayListPresenterImpl::view()
{
    return m_vc;
}

void DisplayListPresenterImpl::takeFocus()
{
    if (m_vc)
        m_vc->takeFocus();
}

void DisplayListPresenterImpl::outlineSelectionDidChange()
{
    if (m_vc) {
        // A structure that is no SelectionContainer, or none at all, stores nothing, but the
        // listener below is still told. Storing comes first so that the listener finds the
        // container up to date.
        if (auto* container = dynamic_cast<SelectionContainer*>(m_vc->structureToDisplay().get())) {
            container->setSelectedItem(selectedItem());
            container->setSelectedItemNeighbor(selectedItemNeighbor());
        }
    }
    if (m_listener)
        m_listener->listSelectionDidChange();
}

void DisplayListPresenterImpl::tell(ResponderAction action)
{
    // Passes itself along so that an owner of several panes can tell which one the move starts
    // from.
    if (m_listener)
        m_listener->moveResponder(action, *this);
}

void DisplayListPresenterImpl::moveToNext()
{
    tell(ResponderAction::moveToNextPresenter);
}

void DisplayListPresenterImpl::moveToPrevious()
{
    tell(ResponderAction::moveToPrevPresenter);
}

void DisplayListPresenterImpl::spaceKeyPressed()
{
    tell(ResponderAction::moveToNextAndShowPreview);
}

int DisplayListPresenterImpl::rowToSelect(CommonOutlineView* outlineView,
                                          BaseListDisplayItemOutlineViewController& controller)
{
    if (!outlineView)
        return -1;
    auto* container = dynamic_cast<SelectionContainer*>(controller.structureToDisplay().get());
    if (!container)
        return -1;
    // The stored item is tried first, then its neighbour. If row 4 was selected, the neighbour is
    // the item of row 3, and it gets the selection when the item of row 4 has vanished.
    if (auto selected = container->selectedItem()) {
        const int row = outlineView->rowForItem(selected.get());
        if (row >= 0)
            return row;
    }
    if (auto neighbor = container->selectedItemNeighbor())
        return outlineView->rowForItem(neighbor.get());
    // Leaves the choice to the controller, which treats a negative row as no answer.
    return -1;
}

}  // namespace tdl::ui
