#pragma once

#include "displaylists/structures/ListStructureDisplayItem.h"
#include "model/app/DisplayElement.h"
#include "model/app/SelectionFilterOption.h"
#include "model/selection/SelectionBagInfo.h"
#include "ui/frame/MainMenuActionsSupport.h"
#include "ui/frame/PresenterThatUseLayoutForGroupList.h"
#include "ui/pages/PagePresenterFactory.h"
#include "ui/pages/list/FileListPresenter.h"
#include "ui/pages/selection/RemoveListGenerator.h"
#include "ui/views/cells/GroupListDisplayItem.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tdl::ui {

class ContentWithBottomBarPresenter;
class LayoutForGroupListPresenter;
class PageModelGateway;
class TwoComponentsSplitViewPresenter;

// The page of a category of single files: the file list with the search and
// selection bar under it in the frame's first pane; the preview over the
// file information (or, with no file to show, the empty state) in its second
// pane; the selection-state bar in its bottom bar; the sort and filter pane
// for the window's header. It fills a private frame until the coordinator
// hands it the shared one, and touches the frame's second pane only while it
// is the frame's active page, so a page that is not on screen never changes
// the one that is.
//
// Main thread. The gateway is held weakly; its answers come on the main
// thread, bound to the page (or to nobody where the caller must hear even of
// a gone page). Made with create().
class FileListWithPreviewPresenterImpl final : public AtomPresenter,
                                               public MainMenuActionsSupport,
                                               public PresenterThatUseLayoutForGroupList,
                                               public GroupListDisplayItemCellPainterActionProvider,
                                               public FileListPresenterListener,
                                               public SearchBarWithSelectionActionsPresenterListener,
                                               public SortOptionPresenterListener,
                                               public model::SelectionBagInfoListener,
                                               public displaylists::ListStructureDisplayItemListener,
                                               public RemoveListGenerator,
                                               public std::enable_shared_from_this<FileListWithPreviewPresenterImpl> {
    struct Token {};

public:
    static std::shared_ptr<FileListWithPreviewPresenterImpl> create(std::shared_ptr<PagePresenterFactory> factory);
    FileListWithPreviewPresenterImpl(Token, std::shared_ptr<PagePresenterFactory> factory);
    ~FileListWithPreviewPresenterImpl() override;

    // The content presenter that owns the page; told about focus moves. Not owned.
    void setDelegate(MoveResponderProtocol* delegate) { m_delegate = delegate; }
    MoveResponderProtocol* delegate() const { return m_delegate; }

    QWidget* view() override;
    void setLayoutPresenter(std::shared_ptr<LayoutForGroupListPresenter> layout) override;
    // Loads the category's list; `completion(false)` on the main queue when
    // the category has no file (nothing is installed then), else true once
    // the list and the selection summary are shown.
    void configure(const std::shared_ptr<PageModelGateway>& model, model::DisplayElement element,
                   std::function<void(bool hasContent)> completion);
    void didNavigate();

    // MainMenuActionsSupport
    void moveFocus(ResponderAction action) override;
    void performMenuAction(MainMenuActionType action) override;
    bool canPerformMenuAction(MainMenuActionType action) const override;

    // RemoveListGenerator: the completion always runs, on the main queue,
    // with none when the page has no model or category.
    void generateRemoveList(Completion completion) override;
    void updateRemoveList(removal::RemoveListView viewMode, Completion completion) override;

    // Listener answers
    void fileListPresenterSelectionDidChange(FileListPresenter& presenter) override;
    void moveResponder(ResponderAction action, AtomPresenter& from) override;
    void searchTextDidChange(const std::string& text) override;
    void searchActionDidHappen(SearchAction action) override;
    void deselectAllPressed(SearchBarWithSelectionActionsPresenter& presenter) override;
    void selectionActionPressed(SearchBarWithSelectionActionsPresenter& presenter) override;
    void selectionOptionDidChange(SortOptionPresenter& presenter, model::SelectionFilterOption option) override;
    void selectionBagInfoChanged(model::SelectionBagInfo& info) override;
    void listStructureChanged(displaylists::ListStructureDisplayItem& structure) override;
    void sectionCheckBoxClicked(GroupListDisplayItemCellPainter& cell, model::SelectionState state,
                                const std::shared_ptr<GroupListDisplayItem>& item) override;
    void fileCheckBoxClicked(const displaylists::BaseListDisplayItem& row, bool select) override;

    bool canSelectAll() const;
    void selectAll();
    void deselectAll();

    // The panes, for the content presenter and for tests.
    const std::shared_ptr<LayoutForGroupListPresenter>& layoutPresenter() const { return m_layoutPresenter; }
    const std::shared_ptr<FileListPresenter>& fileListPresenter() const { return m_fileListPresenter; }
    const std::shared_ptr<SearchBarWithSelectionActionsPresenter>& searchBarPresenter() const
    {
        return m_searchBarPresenter;
    }
    const std::shared_ptr<SelectionStatePresenter>& selectionStatePresenter() const
    {
        return m_selectionStatePresenter;
    }
    const std::shared_ptr<SortOptionPresenter>& sortOptionPresenter() const { return m_sortOptionPresenter; }
    const std::shared_ptr<EmptyContentPresenter>& emptyPresenter() const { return m_emptyPresenter; }
    const std::shared_ptr<TwoComponentsSplitViewPresenter>& horizontalSplitView() const
    {
        return m_horizontalSplitView;
    }
    const std::shared_ptr<PreviewPanePresenter>& previewPanePresenter() const { return m_previewPanePresenter; }
    const std::shared_ptr<FileInfoPresenter>& fileInfoPresenter() const { return m_fileInfoPresenter; }
    const std::shared_ptr<displaylists::ListStructureDisplayItem>& displayStructure() const
    {
        return m_displayStructure;
    }
    const std::shared_ptr<model::SelectionBagInfo>& selectionState() const { return m_selectionState; }
    bool displayContent() const { return m_displayContent; }
    bool isAllSelected() const { return m_isAllSelected; }
    std::optional<model::DisplayElement> element() const { return m_element; }

private:
    void init();
    void setSelectionState(std::shared_ptr<model::SelectionBagInfo> info);
    void setDisplayStructure(std::shared_ptr<displaylists::ListStructureDisplayItem> structure);
    void requestSelectionInfo(std::function<void()> completion);
    void installStructure(std::shared_ptr<displaylists::ListStructureDisplayItem> structure,
                          std::function<void(bool)> completion);
    void updatePreviewPane();
    void updateContentPane();
    void structureDidChange(displaylists::ListStructureDisplayItem& structure);
    void updateSelectionActionTitle();
    void setCurrentSectionSelectionState(model::SelectionState state);
    bool currentSectionSelectionDiffers(model::SelectionState state) const;

    std::shared_ptr<PagePresenterFactory> m_factory;
    std::shared_ptr<foundation::SerialExecutor> m_mainQueue;
    std::shared_ptr<LayoutForGroupListPresenter> m_layoutPresenter;
    std::shared_ptr<FileListPresenter> m_fileListPresenter;
    std::shared_ptr<GroupListDisplayItemCellPainterActionProvider> m_actionProvider;
    std::shared_ptr<ContentWithBottomBarPresenter> m_fileListWithSearchBarPresenter;
    std::shared_ptr<SearchBarWithSelectionActionsPresenter> m_searchBarPresenter;
    std::shared_ptr<SelectionStatePresenter> m_selectionStatePresenter;
    std::shared_ptr<SortOptionPresenter> m_sortOptionPresenter;
    std::shared_ptr<EmptyContentPresenter> m_emptyPresenter;
    bool m_displayContent = true;
    std::shared_ptr<model::SelectionBagInfo> m_selectionState;
    MoveResponderProtocol* m_delegate = nullptr;
    std::shared_ptr<TwoComponentsSplitViewPresenter> m_horizontalSplitView;
    std::shared_ptr<PreviewPanePresenter> m_previewPanePresenter;
    std::shared_ptr<FileInfoPresenter> m_fileInfoPresenter;
    std::weak_ptr<PageModelGateway> m_model;
    std::optional<model::DisplayElement> m_element;
    std::shared_ptr<displaylists::ListStructureDisplayItem> m_displayStructure;
    model::SelectionFilterOption m_selectionOption = model::SelectionFilterOption::all;
    std::string m_searchString;
    bool m_isAllSelected = false;
};

}  // namespace tdl::ui
