#pragma once

#include "ui/pages/groupselection/GroupMultiSelectionPanelType.h"
#include "ui/pages/groupselection/GroupSelectionActionsController.h"
#include "ui/pages/groupselection/GroupSelectionActionsDelegate.h"
#include "ui/pages/groupselection/GroupSelectionActionsPresenter.h"

#include <QPointer>

#include <memory>

namespace tdl::ui {

// The group selection panel's presenter: makes the view controller and the
// strategy of the panel type (it is the strategy's delegate, the controller
// its listener; the controller owns the strategy) and passes each press on to
// its listeners. Made by create() (the strategy holds it weakly). Main thread.
//
//     auto panel = GroupSelectionActionsPresenterImpl::create(GroupMultiSelectionPanelType::autoselect);
//     panel->listeners().add(filePane);          // a GroupSelectionActionsPresenterListener
//     topBar->show(panel->view());
//     panel->setCanPerformAutoSelectAction(true);
class GroupSelectionActionsPresenterImpl final
    : public GroupSelectionActionsPresenter,
      public GroupSelectionActionsDelegate,
      public std::enable_shared_from_this<GroupSelectionActionsPresenterImpl> {
public:
    static std::shared_ptr<GroupSelectionActionsPresenterImpl> create(GroupMultiSelectionPanelType panelType);
    ~GroupSelectionActionsPresenterImpl() override;
    GroupSelectionActionsPresenterImpl(const GroupSelectionActionsPresenterImpl&) = delete;
    GroupSelectionActionsPresenterImpl& operator=(const GroupSelectionActionsPresenterImpl&) = delete;

    QWidget* view() override;
    GroupMultiSelectionPanelType panelType() const { return m_panelType; }
    GroupSelectionActionsController& viewController() const { return *m_vc; }

    // ---- GroupSelectionActionsPresenter
    bool canPerformDeselectAction() const override { return m_canPerformDeselectAction; }
    void setCanPerformDeselectAction(bool value) override;
    bool canPerformAutoSelectAction() const override { return m_canPerformAutoSelectAction; }
    void setCanPerformAutoSelectAction(bool value) override;
    bool canPerformSelectAllAction() const override { return m_canPerformSelectAllAction; }
    void setCanPerformSelectAllAction(bool value) override;
    foundation::WeakObjects<GroupSelectionActionsPresenterListener>& listeners() override { return m_listeners; }

    // ---- GroupSelectionActionsDelegate: the strategy is dropped, the
    // completion goes to every listener unchanged.
    void deselectAllInGroup(GroupMultiselectionStrategy& strategy, Completion completion) override;
    void autoSelectInGroup(GroupMultiselectionStrategy& strategy, Completion completion) override;
    void selectAllInGroup(GroupMultiselectionStrategy& strategy, Completion completion) override;

private:
    explicit GroupSelectionActionsPresenterImpl(GroupMultiSelectionPanelType panelType);
    void setUpStrategy();

    bool m_canPerformDeselectAction = false;
    bool m_canPerformAutoSelectAction = false;
    bool m_canPerformSelectAllAction = false;
    const GroupMultiSelectionPanelType m_panelType;
    QPointer<GroupSelectionActionsController> m_vc;
    foundation::WeakObjects<GroupSelectionActionsPresenterListener> m_listeners;
};

}  // namespace tdl::ui
