#pragma once

#include "foundation/Executor.h"
#include "platform/api/AlertPresenter.h"
#include "platform/api/FileAttributeReader.h"
#include "platform/api/MimeTypeService.h"
#include "platform/api/WebResourceFetcher.h"
#include "ui/frame/CategoryPageLayout.h"
#include "ui/pages/CategoryPageEnvironment.h"
#include "ui/pages/PagePresenterFactory.h"
#include "ui/shell/ShellPresenterFactory.h"
#include "ui/shell/settings/SettingsWindowServices.h"

#include <QUrl>

#include <functional>
#include <memory>
#include <span>

namespace tdl::ui {
class AppWorkflow;
class FilePreviewReader;
class PageModelGateway;
class RemovePresenter;
class SheetContainerPresenter;
class ShellModelGateway;
}  // namespace tdl::ui

namespace tdl::app {

struct AppFactoryEnvironment {
    std::shared_ptr<ui::ShellModelGateway> model;
    std::shared_ptr<ui::PageModelGateway> pageModel;
    std::shared_ptr<foundation::SerialExecutor> mainQueue;
    // The search bar's pause after the last key.
    std::shared_ptr<foundation::Clock> clock;
    // The select-all warnings.
    std::shared_ptr<platform::AlertPresenter> alerts;
    // The main window's sheet container; null until the coordinator made it.
    std::function<ui::SheetContainerPresenter*()> sheetContainer;
    // Makes a remove sheet; empty (or null answers) until the sheet exists.
    std::function<std::shared_ptr<ui::RemovePresenter>()> createRemovePresenter;
    // The preview panes, with the pages' model: the reader they share with
    // the preview window, the names of file types, and the information
    // pane's reads of two dates (on `fileInfoQueue`, off the main thread).
    std::shared_ptr<ui::FilePreviewReader> previewReader;
    std::shared_ptr<const platform::MimeTypeService> mimeTypes;
    std::shared_ptr<const platform::FileAttributeReader> fileAttributes;
    std::shared_ptr<foundation::Executor> fileInfoQueue;
    // The settings window's folder panel, warnings and folder facts; without
    // a folder panel there is no settings window.
    ui::SettingsWindowServices settingsWindow;
    // The More Apps page: the online page's fetch (https only, off the main
    // thread, on `webFetchQueue`), whether the network is reachable, and how
    // a link leaves for the browser. Without a fetcher only the built-in page shows.
    std::shared_ptr<const platform::WebResourceFetcher> webFetcher;
    std::shared_ptr<foundation::Executor> webFetchQueue;
    std::function<bool()> isNetworkReachable;
    std::function<void(const QUrl&)> openUrl;
    // The online page (https); invalid for none.
    QUrl moreAppsUrl;
};

// What a row of the page table makes a category's page from: what every
// category page takes, plus the shell's model for the pages that read only
// the sidebar's figures.
struct CategoryPageSources {
    ui::CategoryPageEnvironment page;
    std::shared_ptr<ui::ShellModelGateway> model;
    std::shared_ptr<foundation::SerialExecutor> mainQueue;
};

// One row of the page table: a category, how its page is made and which
// shared frame the page fills.
struct CategoryPageRow {
    model::DisplayElement element;
    ui::CategoryPageLayout layout;
    std::shared_ptr<ui::CategoryPage> (*make)(const CategoryPageSources& sources, model::DisplayElement element);
};

// The one maker of the shell's pages and of the category pages' panes. A
// category's page comes from its row of the page table (pageTable()): the
// four categories of single files get their real page; the grouped ones,
// until theirs exist, a page with their title and what was found. The empty
// states are EmptyContentPresenterImpl pages, whose Rescan buttons switch the
// model's categories. Main thread. Made shared: the pages keep it to make
// their panes.
class AppFactory final : public ui::ShellPresenterFactory,
                         public ui::PagePresenterFactory,
                         public std::enable_shared_from_this<AppFactory> {
public:
    // One row per category. A new page is its own class (made from a
    // CategoryPageEnvironment and its category, answering ui::CategoryPage)
    // and its row here.
    static std::span<const CategoryPageRow> pageTable();

    explicit AppFactory(AppFactoryEnvironment environment);
    // Without the pages' model: the empty states and the grouped categories' pages only.
    AppFactory(std::shared_ptr<ui::ShellModelGateway> model, std::shared_ptr<foundation::SerialExecutor> mainQueue);
    ~AppFactory() override;

    // The coordinator the pages report to (focus moves, a category emptied by
    // a removal). Held weakly.
    void setWorkflow(std::weak_ptr<ui::AppWorkflow> workflow);

    // ShellPresenterFactory
    std::shared_ptr<ui::CategoryPage> createCategoryPage(model::DisplayElement element) override;
    ui::CategoryPageLayout categoryPageLayout(model::DisplayElement element) const override;
    std::shared_ptr<ui::CategoryMainContentPresenter> createMoreAppsPresenter() override;
    std::shared_ptr<ui::CategoryMainContentPresenter> createExcludedCategoryEmptyContentPresenter(
        model::DisplayElement element, bool afterRemoval, bool isEnabled, std::function<void()> rescanAction) override;
    std::shared_ptr<ui::CategoryMainContentPresenter> createNoFoldersEmptyContentPresenter(
        model::ScanCanceledReason reason) override;
    std::shared_ptr<ui::CategoryMainContentPresenter> createCheckingFoldersEmptyContentPresenter() override;
    std::unique_ptr<ui::SettingsPresenterImpl> createSettingsPresenter(
        std::shared_ptr<model::SettingsModel> settings) override;
    std::shared_ptr<ui::CategoryMainContentPresenter> createScanStoppedEmptyContentPresenter(
        model::DisplayElement element, std::function<void()> rescanAction) override;

    // PagePresenterFactory (createLayoutForGroupListPresenter serves both)
    std::shared_ptr<foundation::SerialExecutor> mainQueue() override { return m_environment.mainQueue; }
    std::shared_ptr<ui::LayoutForGroupListPresenter> createLayoutForGroupListPresenter(
        ui::SplitViewConstraints constraints, ui::SplitViewPreferences preferences) override;
    std::shared_ptr<ui::TwoComponentsSplitViewPresenter> createTwoComponentsSplitViewPresenter() override;
    std::shared_ptr<ui::ContentWithBottomBarPresenter> createContentWithBottomBarPresenter() override;
    std::shared_ptr<ui::ContentWithTopBarPresenter> createContentWithTopBarPresenter() override;
    std::shared_ptr<ui::GroupListPresenter> createGroupListPresenter(
        std::shared_ptr<ui::DisplayListOutlineViewConfig> configurator) override;
    platform::AlertPresenter* alertPresenter() override { return m_environment.alerts.get(); }
    std::shared_ptr<ui::FileListPresenter> createFileListPresenter(
        std::weak_ptr<ui::GroupListDisplayItemCellPainterActionProvider> actionProvider) override;
    std::shared_ptr<ui::GroupListDisplayItemCellPainterActionProvider>
    createGroupListDisplayItemCellPainterActionProvider(std::shared_ptr<ui::PageModelGateway> model) override;
    std::shared_ptr<ui::SearchBarWithSelectionActionsPresenter> createSearchBarWithSelectionActionsPresenter() override;
    std::shared_ptr<ui::SelectionStatePresenter> createSelectionStatePresenter() override;
    std::shared_ptr<ui::SortOptionPresenter> createSortOptionPresenter() override;
    std::shared_ptr<ui::EmptyContentPresenter> createEmptyContentPresenter(const QString& title) override;
    std::shared_ptr<ui::PreviewPanePresenter> createPreviewPanePresenter() override;
    std::shared_ptr<ui::FileInfoPresenter> createFileInfoPresenter() override;
    std::shared_ptr<ui::GroupSelectionActionsPresenter> createGroupSelectionActionsPresenter(
        ui::GroupMultiSelectionPanelType panelType) override;
    void selectAll(const std::shared_ptr<ui::PageModelGateway>& model, std::optional<model::DisplayElement> element,
                   QWidget* window) override;
    void autoSelect(const std::shared_ptr<ui::PageModelGateway>& model, model::DisplayElement element, QWidget* view,
                    ui::Answer<> done) override;
    void autoSelectInGroup(const std::shared_ptr<ui::PageModelGateway>& model, model::DisplayElement element,
                           displaylists::Tracker group, QWidget* view, ui::Answer<> done) override;

private:
    class WorkflowDelegate;

    static const CategoryPageRow* rowOf(model::DisplayElement element);

    AppFactoryEnvironment m_environment;
    std::shared_ptr<WorkflowDelegate> m_workflowDelegate;
};

}  // namespace tdl::app
