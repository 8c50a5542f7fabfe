#pragma once

#include "displaylists/structures/ListStructureDisplayItem.h"
#include "model/app/DisplayElement.h"
#include "model/app/SelectionFilterOption.h"
#include "model/selection/SelectionBagInfo.h"
#include "ui/frame/MainMenuActionsSupport.h"
#include "ui/frame/PresenterThatUseLayoutForGroupList.h"
#include "ui/pages/FilesListWithPreviewPresenterImpl.h"
#include "ui/pages/PagePresenterFactory.h"
#include "ui/pages/list/GroupListPresenter.h"
#include "ui/pages/selection/RemoveListGenerator.h"
#include "ui/views/cells/GroupListDisplayItem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tdl::ui {

class ContentWithBottomBarPresenter;
class DisplayListOutlineViewConfig;
class LastCopyGuardedListConfig;
class LayoutForGroupListPresenter;
class PageModelGateway;

// The page of a category whose files come in groups (duplicates, same-name
// files, photo series): the group list with the search and selection bar
// under it in the frame's first pane; the chosen group's files with their
// preview (or, when the group shows no file, the empty state) in its second
// pane; the selection-state bar in its bottom bar; the sort and filter pane
// for the window's header. The first group is chosen by itself; only the
// answer to the latest choice is shown, so a slow answer for an earlier
// group never overwrites a newer one. On the duplicates page the last
// unticked copy of a group can never be ticked. It touches the frame's
// second pane only while it is the frame's active page.
//
// Main thread. The gateway is held weakly; its answers come on the main
// thread, bound to the page (or to nobody where the caller must hear even of
// a gone page). Made with create().
class GroupListWithFileListPresenterImpl final
    : public AtomPresenter,
      public MainMenuActionsSupport,
      public PresenterThatUseLayoutForGroupList,
      public GroupListPresenterListener,
      public FilesListWithPreviewPresenterListener,
      public GroupListDisplayItemCellPainterActionProvider,
      public SearchBarWithSelectionActionsPresenterListener,
      public SortOptionPresenterListener,
      public model::SelectionBagInfoListener,
      public displaylists::ListStructureDisplayItemListener,
      public RemoveListGenerator,
      public std::enable_shared_from_this<GroupListWithFileListPresenterImpl> {
    struct Token {};

public:
    // The duplicates and photo-series tables, or the same-name ones, by category.
    static std::shared_ptr<GroupListWithFileListPresenterImpl> create(std::shared_ptr<PagePresenterFactory> factory,
                                                                      model::DisplayElement element);
    GroupListWithFileListPresenterImpl(Token, std::shared_ptr<PagePresenterFactory> factory);
    ~GroupListWithFileListPresenterImpl() override;

    // The content presenter that owns the page; told about focus moves that
    // leave the page. Not owned.
    void setDelegate(MoveResponderProtocol* delegate) { m_delegate = delegate; }

    QWidget* view() override;
    void setLayoutPresenter(std::shared_ptr<LayoutForGroupListPresenter> layout) override;
    // Loads the category's groups; `completion(false)` on the main queue when
    // it has none (nothing is installed then), else true once the groups and
    // the selection summary are shown.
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
    void groupSelectionDidChange(GroupListPresenter& presenter) override;
    void moveResponder(ResponderAction action, AtomPresenter& from) override;
    void deselectAllInGroup(std::function<void()> completion) override;
    void autoSelectInGroup(std::function<void()> completion) override;
    void selectAllInGroup(std::function<void()> completion) override;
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
    void autoSelect();
    void deselectAll();

    // The panes, for the content presenter and for tests.
    const std::shared_ptr<LayoutForGroupListPresenter>& layoutPresenter() const { return m_layoutPresenter; }
    GroupListPresenter& groupListPresenter() const { return *m_groupListPresenter; }
    FilesListWithPreviewPresenterImpl& filesListWithPreviewPresenter() const { return *m_filesListWithPreview; }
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
    const std::shared_ptr<LastCopyGuardedListConfig>& fileListConfig() const { return m_fileListConfig; }
    const std::shared_ptr<displaylists::ListStructureDisplayItem>& groupsStructure() const { return m_groupsStructure; }
    const std::shared_ptr<model::SelectionBagInfo>& selectionState() const { return m_selectionState; }
    bool displayContent() const { return m_displayContent; }
    bool isAllSelected() const { return m_isAllSelected; }
    std::optional<model::DisplayElement> element() const { return m_element; }

    // The chosen group row: its tracker, and for a same-name group the file
    // its warning names.
    struct ChosenGroup {
        displaylists::Tracker tracker;
        bool isSameNames = false;
        std::string theMostRelevantItemUrl;
    };

private:
    void init(model::DisplayElement element);
    // The chosen group; with no chosen row `completion` runs at once.
    std::optional<ChosenGroup> chosenGroupOrFinish(const std::function<void()>& completion) const;
    void setSelectionState(std::shared_ptr<model::SelectionBagInfo> info);
    void setGroupsStructure(std::shared_ptr<displaylists::ListStructureDisplayItem> structure);
    void showGroups(std::shared_ptr<displaylists::ListStructureDisplayItem> structure,
                    std::function<void(bool)> completion);
    void showFiles(std::shared_ptr<displaylists::ListStructureDisplayItem> structure,
                   std::shared_ptr<model::SelectionBagInfo> summary);
    void requestSelectionInfo(std::function<void()> completion);
    void updateContentPane();
    void updateSelectionActionTitle();
    bool isDuplicatesPage() const { return m_element == model::DisplayElement::duplicateFiles; }

    std::shared_ptr<PagePresenterFactory> m_factory;
    std::shared_ptr<foundation::SerialExecutor> m_mainQueue;
    std::shared_ptr<LayoutForGroupListPresenter> m_layoutPresenter;
    std::shared_ptr<SortOptionPresenter> m_sortOptionPresenter;
    std::shared_ptr<GroupListPresenter> m_groupListPresenter;
    std::shared_ptr<ContentWithBottomBarPresenter> m_groupListPresenterWithSearchBar;
    std::shared_ptr<SearchBarWithSelectionActionsPresenter> m_searchBarPresenter;
    std::shared_ptr<LastCopyGuardedListConfig> m_fileListConfig;
    std::shared_ptr<FilesListWithPreviewPresenterImpl> m_filesListWithPreview;
    std::shared_ptr<EmptyContentPresenter> m_emptyPresenter;
    bool m_displayContent = true;
    std::shared_ptr<SelectionStatePresenter> m_selectionStatePresenter;
    std::shared_ptr<model::SelectionBagInfo> m_selectionState;
    std::shared_ptr<GroupListDisplayItemCellPainterActionProvider> m_actionProvider;
    MoveResponderProtocol* m_delegate = nullptr;
    std::optional<model::DisplayElement> m_element;
    std::weak_ptr<PageModelGateway> m_model;
    bool m_isAllSelected = false;
    model::SelectionFilterOption m_selectionOption = model::SelectionFilterOption::all;
    std::string m_searchString;
    std::shared_ptr<displaylists::ListStructureDisplayItem> m_groupsStructure;
    // Counts the choices of a group: only the answer to the latest is shown.
    std::uint64_t m_filesRequest = 0;
};

}  // namespace tdl::ui
