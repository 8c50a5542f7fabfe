#pragma once

#include "foundation/Executor.h"
#include "ui/pages/list/FileListPresenter.h"
#include "ui/views/lists/BaseListDisplayItemOutlineViewController.h"
#include "ui/views/lists/DisplayListPresenterImpl.h"
#include "ui/views/lists/DisplayListPresenterListener.h"
#include "ui/views/lists/LastCopyGuardedListConfig.h"

#include <memory>

namespace tdl::ui {

// A thin presenter over one outline list: it tells its listeners (in the
// order they were added; gone ones are dropped afterwards) about the current
// row and about focus moves, always naming itself as the sender. Main thread.
class FileListPresenterImpl final : public FileListPresenter, public DisplayListPresenterListener {
public:
    FileListPresenterImpl(std::shared_ptr<LastCopyGuardedListConfig> configurator,
                          std::shared_ptr<foundation::Executor> mainQueue);
    ~FileListPresenterImpl() override;

    foundation::WeakObjects<FileListPresenterListener>& listeners() override { return m_listeners; }
    std::shared_ptr<displaylists::BaseListDisplayItem> selectedItem() const override;
    std::shared_ptr<GroupListDisplayItem> selectedGroupItem() const override;
    void setStructure(std::shared_ptr<displaylists::ListStructureDisplayItem> structure) override;
    void setCanDisableLastItem(bool can) override;
    QWidget* view() override { return m_listPresenter.view(); }
    void takeFocus() override { m_listPresenter.takeFocus(); }
    // The spelling the pages use for takeFocus.
    void makeListFirstResponder() { takeFocus(); }
    void showPreview() override { m_listPresenter.showPreviewOfSelectedItem(); }

    // DisplayListPresenterListener
    void listSelectionDidChange() override;
    void moveResponder(ResponderAction action, AtomPresenter& from) override;

    DisplayListPresenterImpl& listPresenter() { return m_listPresenter; }
    const std::shared_ptr<LastCopyGuardedListConfig>& configurator() const { return m_configurator; }

private:
    foundation::WeakObjects<FileListPresenterListener> m_listeners;
    std::shared_ptr<LastCopyGuardedListConfig> m_configurator;
    DisplayListPresenterImpl m_listPresenter;
};

}  // namespace tdl::ui
