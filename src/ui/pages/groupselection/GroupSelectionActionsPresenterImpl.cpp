/*
 * Wires a button panel to its strategy and relays between the two sides of it. Permissions flow
 * inward: a setter stores its flag and has the controller re-read the buttons' state. Presses flow
 * outward: the strategy calls this object as its delegate, and the call is fanned out to the
 * listeners along with the completion. The strategy gets only weak handles to the presenter and
 * the controller's listener, so ownership runs one way, from presenter to controller to strategy.
 */
#include "ui/pages/groupselection/GroupSelectionActionsPresenterImpl.h"

#include "ui/pages/groupselection/GroupAutoselectionStrategy.h"
#include "ui/pages/groupselection/GroupSelectAllStrategy.h"

namespace tdl::ui {

std::shared_ptr<GroupSelectionActionsPresenterImpl> GroupSelectionActionsPresenterImpl::create(
    GroupMultiSelectionPanelType panelType)
{
    std::shared_ptr<GroupSelectionActionsPresenterImpl> presenter(new GroupSelectionActionsPresenterImpl(panelType));
    // Needs the shared_ptr above to exist already: shared_from_this() throws std::bad_weak_ptr
    // when called from the constructor.
    presenter->setUpStrategy();
    return presenter;
}

GroupSelectionActionsPresenterImpl::GroupSelectionActionsPresenterImpl(GroupMultiSelectionPanelType panelType)
    : m_panelType(panelType), m_vc(new GroupSelectionActionsController)
{}

GroupSelectionActionsPresenterImpl::~GroupSelectionActionsPresenterImpl()
{
    // A parent widget may have deleted the controller first; the QPointer is then null and the
    // delete does nothing.
    delete m_vc.data();
}

void GroupSelectionActionsPresenterImpl::setUpStrategy()
{
    const std::weak_ptr<GroupSelectionActionsDelegate> delegate = shared_from_this();
    std::shared_ptr<GroupMultiselectionStrategy> strategy;
    switch (m_panelType) {
    case GroupMultiSelectionPanelType::autoselect:
        strategy = std::make_shared<GroupAutoselectionStrategy>(delegate, m_vc->listenerHandle());
        break;
    case GroupMultiSelectionPanelType::selectAll:
        strategy = std::make_shared<GroupSelectAllStrategy>(delegate, m_vc->listenerHandle());
        break;
    }
    m_vc->setSelectionStrategy(std::move(strategy));
}

QWidget* GroupSelectionActionsPresenterImpl::view()
{
    return m_vc;
}

void GroupSelectionActionsPresenterImpl::setCanPerformDeselectAction(bool value)
{
    // Stored before the refresh, because the buttons' state is read back from these flags. The
    // flag is kept even when the controller is gone.
    m_canPerformDeselectAction = value;
    if (m_vc)
        m_vc->updateButtons();
}

void GroupSelectionActionsPresenterImpl::setCanPerformAutoSelectAction(bool value)
{
    m_canPerformAutoSelectAction = value;
    if (m_vc)
        m_vc->updateButtons();
}

void GroupSelectionActionsPresenterImpl::setCanPerformSelectAllAction(bool value)
{
    m_canPerformSelectAllAction = value;
    if (m_vc)
        m_vc->updateButtons();
}

void GroupSelectionActionsPresenterImpl::deselectAllInGroup(GroupMultiselectionStrategy&, Completion completion)
{
    // Each listener receives its own copy of the completion, so with two listeners it can run
    // twice, and with none it is never run.
    m_listeners.forEach(
        [&](GroupSelectionActionsPresenterListener& listener) { listener.deselectAllInGroup(completion); });
}

void GroupSelectionActionsPresenterImpl::autoSelectInGroup(GroupMultiselectionStrategy&, Completion completion)
{
    m_listeners.forEach(
        [&](GroupSelectionActionsPresenterListener& listener) { listener.autoSelectInGroup(completion); });
}

void GroupSelectionActionsPresenterImpl::selectAllInGroup(GroupMultiselectionStrategy&, Completion completion)
{
    m_listeners.forEach(
        [&](GroupSelectionActionsPresenterListener& listener) { listener.selectAllInGroup(completion); });
}

}  // namespace tdl::ui
