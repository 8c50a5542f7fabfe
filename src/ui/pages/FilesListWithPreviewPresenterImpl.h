#pragma once

#include "displaylists/structures/ListStructureDisplayItem.h"
#include "foundation/WeakObjects.h"
#include "model/app/DisplayElement.h"
#include "model/selection/SelectionBagInfo.h"
#include "ui/frame/MainMenuActionsSupport.h"
#include "ui/pages/groupselection/GroupMultiSelectionPanelType.h"
#include "ui/pages/groupselection/GroupSelectionActionsPresenter.h"
#include "ui/pages/list/FileListPresenter.h"

#include <functional>
#include <memory>
#include <optional>

namespace tdl::ui {

class ContentWithTopBarPresenter;
class FileListPresenterImpl;
class LastCopyGuardedListConfig;
class PagePresenterFactory;
class PreviewPanePresenter;
class TwoComponentsSplitViewPresenter;

// The grouped page as the file pane sees it: focus moves, and the three
// requests of the group buttons, each with the completion the button gave.
class FilesListWithPreviewPresenterListener : public MoveResponderProtocol {
public:
    virtual void deselectAllInGroup(std::function<void()> completion) = 0;
    virtual void autoSelectInGroup(std::function<void()> completion) = 0;
    virtual void selectAllInGroup(std::function<void()> completion) = 0;
};

// What the chosen group's buttons (and the menu's group items) may do now.
struct GroupActionPermissions {
    bool canPerformDeselectAction = false;
    bool canPerformAutoSelectAction = false;
    bool canPerformSelectAllAction = false;

    friend bool operator==(const GroupActionPermissions&, const GroupActionPermissions&) = default;
};

// The right-hand side of a grouped page: the preview of the current file
// over the chosen group's files, with the group's selection panel (Auto
// Select or Select All, and Deselect) in a bar above the files. The panel's
// permissions follow the group's selection summary, which the model made on
// its own queue and tells on the main queue: the pane never reads a model
// bag. The panel's requests and the list's focus moves go to the listeners
// (the page); the pane itself sends no request. Main thread. Made with create().
class FilesListWithPreviewPresenterImpl final : public AtomPresenter,
                                                public MainMenuActionsSupport,
                                                public FileListPresenterValidationProtocol,
                                                public FileListPresenterListener,
                                                public GroupSelectionActionsPresenterListener,
                                                public model::SelectionBagInfoListener,
                                                public std::enable_shared_from_this<FilesListWithPreviewPresenterImpl> {
    struct Token {};

public:
    static std::shared_ptr<FilesListWithPreviewPresenterImpl> create(
        PagePresenterFactory& factory, std::shared_ptr<LastCopyGuardedListConfig> configurator,
        GroupMultiSelectionPanelType panelType);
    FilesListWithPreviewPresenterImpl(Token, PagePresenterFactory& factory,
                                      std::shared_ptr<LastCopyGuardedListConfig> configurator,
                                      GroupMultiSelectionPanelType panelType);
    ~FilesListWithPreviewPresenterImpl() override;

    foundation::WeakObjects<FilesListWithPreviewPresenterListener>& listeners() { return m_listeners; }
    QWidget* view() override;

    // The chosen group changed: its files, its selection summary (none for a
    // group that has gone) and the page's category.
    void setFiles(std::shared_ptr<displaylists::ListStructureDisplayItem> structure,
                  std::shared_ptr<model::SelectionBagInfo> summary, std::optional<model::DisplayElement> element);
    void setCanDisableLastItem(bool can) override;
    void didNavigate();

    // MainMenuActionsSupport: the menu's group items are carried out by the
    // page; the pane only says whether they may be.
    void moveFocus(ResponderAction action) override;
    void performMenuAction(MainMenuActionType) override {}
    bool canPerformMenuAction(MainMenuActionType action) const override;

    // GroupSelectionActionsPresenterListener: the panel's requests, passed
    // to every listener with the completion unchanged.
    void deselectAllInGroup(Completion completion) override;
    void autoSelectInGroup(Completion completion) override;
    void selectAllInGroup(Completion completion) override;

    GroupActionPermissions groupActions() const;

    // Listener answers
    void fileListPresenterSelectionDidChange(FileListPresenter& presenter) override;
    void moveResponder(ResponderAction action, AtomPresenter& from) override;
    void selectionBagInfoChanged(model::SelectionBagInfo& info) override;

    FileListPresenterImpl& fileListPresenter() const { return *m_fileListPresenter; }
    PreviewPanePresenter& previewPanePresenter() const { return *m_previewPanePresenter; }
    ContentWithTopBarPresenter& topBar() const { return *m_contentWithTopBarPresenter; }
    GroupSelectionActionsPresenter& groupSelectionActionsPresenter() const { return *m_groupSelectionActionsPresenter; }
    const std::shared_ptr<model::SelectionBagInfo>& selectionSummary() const { return m_summary; }

private:
    void init();
    void updateGroupActions();
    void updatePreviewWindow();

    std::shared_ptr<FileListPresenterImpl> m_fileListPresenter;
    std::shared_ptr<PreviewPanePresenter> m_previewPanePresenter;
    std::shared_ptr<ContentWithTopBarPresenter> m_contentWithTopBarPresenter;
    std::shared_ptr<GroupSelectionActionsPresenter> m_groupSelectionActionsPresenter;
    std::shared_ptr<TwoComponentsSplitViewPresenter> m_splitView;
    foundation::WeakObjects<FilesListWithPreviewPresenterListener> m_listeners;
    std::shared_ptr<model::SelectionBagInfo> m_summary;
    std::optional<model::DisplayElement> m_element;
};

}  // namespace tdl::ui
