#pragma once

#include "displaylists/items/BaseListDisplayItem.h"
#include "foundation/Executor.h"
#include "model/app/DisplayElement.h"
#include "platform/api/AlertPresenter.h"
#include "ui/pages/bars/SearchBarWithSelectionActionsPresenter.h"
#include "ui/pages/bars/SortOptionPresenter.h"
#include "ui/pages/empty/EmptyContentPresenter.h"
#include "ui/pages/groupselection/GroupMultiSelectionPanelType.h"
#include "ui/pages/groupselection/GroupSelectionActionsPresenter.h"
#include "ui/pages/preview/FileInfoPresenter.h"
#include "ui/pages/preview/PreviewPanePresenter.h"
#include "ui/pages/selection/SelectionStatePresenter.h"
#include "ui/views/split/SplitViewConstraints.h"
#include "ui/views/split/SplitViewPreferences.h"
#include "ui/views/threads/Answer.h"

#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace tdl::ui {

class FileListPresenter;
class GroupListDisplayItemCellPainterActionProvider;
class LayoutForGroupListPresenter;
class PageModelGateway;
class TwoComponentsSplitViewPresenter;
class ContentWithBottomBarPresenter;
class ContentWithTopBarPresenter;
class DisplayListOutlineViewConfig;
class GroupListPresenter;

// What a category page asks the application's presenter factory for: its
// panes, its frames, and the main queue its model answers move to. Main thread.
class PagePresenterFactory {
public:
    virtual ~PagePresenterFactory() = default;

    virtual std::shared_ptr<foundation::SerialExecutor> mainQueue() = 0;
    virtual std::shared_ptr<LayoutForGroupListPresenter> createLayoutForGroupListPresenter(
        SplitViewConstraints constraints, SplitViewPreferences preferences) = 0;
    virtual std::shared_ptr<TwoComponentsSplitViewPresenter> createTwoComponentsSplitViewPresenter() = 0;
    virtual std::shared_ptr<ContentWithBottomBarPresenter> createContentWithBottomBarPresenter() = 0;
    virtual std::shared_ptr<ContentWithTopBarPresenter> createContentWithTopBarPresenter() = 0;
    // A list of groups over `configurator`.
    virtual std::shared_ptr<GroupListPresenter> createGroupListPresenter(
        std::shared_ptr<DisplayListOutlineViewConfig> configurator) = 0;
    // A file list whose section check boxes go to `actionProvider` (held weakly).
    virtual std::shared_ptr<FileListPresenter> createFileListPresenter(
        std::weak_ptr<GroupListDisplayItemCellPainterActionProvider> actionProvider) = 0;
    virtual std::shared_ptr<GroupListDisplayItemCellPainterActionProvider>
    createGroupListDisplayItemCellPainterActionProvider(std::shared_ptr<PageModelGateway> model) = 0;
    virtual std::shared_ptr<SearchBarWithSelectionActionsPresenter> createSearchBarWithSelectionActionsPresenter() = 0;
    virtual std::shared_ptr<SelectionStatePresenter> createSelectionStatePresenter() = 0;
    virtual std::shared_ptr<SortOptionPresenter> createSortOptionPresenter() = 0;
    virtual std::shared_ptr<EmptyContentPresenter> createEmptyContentPresenter(const QString& title) = 0;
    virtual std::shared_ptr<PreviewPanePresenter> createPreviewPanePresenter() = 0;
    virtual std::shared_ptr<FileInfoPresenter> createFileInfoPresenter() = 0;
    // The chosen group's Auto Select (or Select All) and Deselect panel.
    virtual std::shared_ptr<GroupSelectionActionsPresenter> createGroupSelectionActionsPresenter(
        GroupMultiSelectionPanelType panelType) = 0;
    // Selects every file of the category after its select-all warning on
    // `window`; nothing without a model, a category or a window.
    virtual void selectAll(const std::shared_ptr<PageModelGateway>& model, std::optional<model::DisplayElement> element,
                           QWidget* window) = 0;
    // Auto-selects the category, or one group row of its page; when nothing
    // new was ticked, the no-selection notice on the window of `view` (none
    // once `view` has gone), then `done`.
    virtual void autoSelect(const std::shared_ptr<PageModelGateway>& model, model::DisplayElement element,
                            QWidget* view, Answer<> done) = 0;
    virtual void autoSelectInGroup(const std::shared_ptr<PageModelGateway>& model, model::DisplayElement element,
                                   displaylists::Tracker group, QWidget* view, Answer<> done) = 0;
    // Where the pages' warnings and notices are shown; none in a program without alerts.
    virtual platform::AlertPresenter* alertPresenter() = 0;
};

}  // namespace tdl::ui
