#pragma once

#include "foundation/Executor.h"
#include "ui/pages/list/GroupListPresenter.h"
#include "ui/views/lists/BaseListDisplayItemOutlineViewController.h"
#include "ui/views/lists/DisplayListPresenterImpl.h"
#include "ui/views/lists/DisplayListPresenterListener.h"

#include <memory>

namespace tdl::ui {

// A thin presenter over one outline list made with the page's group-list
// configuration: it tells its listeners (in the order they were added) about
// the chosen group and about focus moves, naming itself as the sender.
// Main thread.
class GroupListPresenterImpl final : public GroupListPresenter, public DisplayListPresenterListener {
public:
    GroupListPresenterImpl(std::shared_ptr<DisplayListOutlineViewConfig> configurator,
                           std::shared_ptr<foundation::Executor> mainQueue);
    ~GroupListPresenterImpl() override;

    QWidget* view() override { return m_listPresenter.view(); }
    void takeFocus() override { m_listPresenter.takeFocus(); }
    void setStructure(std::shared_ptr<displaylists::ListStructureDisplayItem> structure) override;
    std::shared_ptr<displaylists::BaseListDisplayItem> selectedGroup() const override;
    foundation::WeakObjects<GroupListPresenterListener>& listeners() override { return m_listeners; }

    // DisplayListPresenterListener
    void listSelectionDidChange() override;
    void moveResponder(ResponderAction action, AtomPresenter& from) override;

    DisplayListPresenterImpl& listPresenter() { return m_listPresenter; }

private:
    foundation::WeakObjects<GroupListPresenterListener> m_listeners;
    DisplayListPresenterImpl m_listPresenter;
};

}  // namespace tdl::ui
