/*
 * Builds the category pages, the empty states shown in their place and the panes inside the pages,
 * handing each the services it needs from one environment. A category page comes from a constant
 * table: the category's row names the function that makes it, and the page receives this factory
 * to ask for its panes. Reports travel the other way, through one delegate shared by the pages, to
 * a coordinator that is held weakly. Until setWorkflow has run, or once the coordinator is gone,
 * those reports are dropped. The factory must already be owned by a shared_ptr when a category
 * page is made.
 */
#include "app/AppFactory.h"

#include "ui/shell/WebViewWithDefaultUrlPresenterImpl.h"

#include "model/app/DisplayElementTexts.h"
#include "ui/frame/WidgetWindowRef.h"
#include "ui/pages/ContentWithBottomBarPresenterImpl.h"
#include "ui/pages/ContentWithTopBarPresenterImpl.h"
#include "ui/pages/DefaultCategoryWithPreviewPresenterImpl.h"
#include "ui/pages/GroupedCategoryPresenterImpl.h"
#include "ui/pages/LayoutForGroupListPresenterImpl.h"
#include "ui/pages/PageModelGateway.h"
#include "ui/pages/TwoComponentsSplitViewPresenterImpl.h"
#include "ui/pages/bars/SearchBarWithSelectionActionsPresenterImpl.h"
#include "ui/pages/bars/SortOptionPresenterImpl.h"
#include "ui/pages/empty/EmptyContentPresenterImpl.h"
#include "ui/pages/groupselection/GroupSelectionActionsPresenterImpl.h"
#include "ui/pages/list/FileListPresenterImpl.h"
#include "ui/pages/list/GroupListDisplayItemCellPainterActionProviderImpl.h"
#include "ui/pages/list/GroupListPresenterImpl.h"
#include "ui/pages/preview/FileInfoAsyncFetcher.h"
#include "ui/pages/preview/FileInfoPresenterImpl.h"
#include "ui/pages/preview/PreviewPanePresenterImpl.h"
#include "ui/pages/selection/AutoSelectCommand.h"
#include "ui/pages/selection/SelectAllCommand.h"
#include "ui/pages/selection/SelectionStatePresenterImpl.h"
#include "ui/shell/AppWorkflow.h"
#include "ui/shell/CategoryPlaceholderPage.h"
#include "ui/shell/MainMenuResponderObject.h"
#include "ui/shell/ShellModelGateway.h"
#include "ui/views/lists/FileListTableViewConfig.h"

#include <QFile>
#include <QRandomGenerator>
#include <QPointer>

namespace tdl::app {

using model::DisplayElement;
using ui::CategoryMainContentPresenter;
using ui::CategoryPlaceholderPage;

// What the pages tell the coordinator: Left out of a page gives the focus to
// the sidebar; a category emptied by a removal becomes its empty state.
class AppFactory::WorkflowDelegate final : public ui::MoveResponderProtocol, public ui::FullRemoveActionListener {
public:
    // Passes on only the move to the previous presenter; other actions end here. The presenter
    // that asked isn't needed, since the target is the same for each page.
    void moveResponder(ui::ResponderAction action, ui::AtomPresenter&) override
    {
        if (action != ui::ResponderAction::moveToPrevPresenter)
            return;
        // The locked pointer keeps the coordinator alive until the call returns, even if its other
        // owners let go during it.
        if (auto workflow = m_workflow.lock())
            workflow->moveResponderToLeftPresenter();
    }
    void allItemsRemoved(DisplayElement element) override
    {
        if (auto workflow = m_workflow.lock())
            workflow->allItemsRemoved(element);
    }
    // Weak, so that a page keeping the delegate doesn't keep the coordinator alive too. It is read
    // anew for each report, so a coordinator set later is still found.
    std::weak_ptr<ui::AppWorkflow> m_workflow;
};

// Fills just these two members and leaves the others at their defaults: null pointers, empty
// functions, an invalid More Apps address. Methods that rely on the others meet those defaults,
// for example createSettingsPresenter, which answers null without a folder picker.
AppFactory::AppFactory(std::shared_ptr<ui::ShellModelGateway> model,
                       std::shared_ptr<foundation::SerialExecutor> mainQueue)
    : AppFactory([&] {
          AppFactoryEnvironment environment;
          environment.model = std::move(model);
          environment.mainQueue = std::move(mainQueue);
          return environment;
      }())
{}

// The delegate is made here and not replaced afterwards, so setWorkflow and createCategoryPage can
// use it without a null test.
AppFactory::AppFactory(AppFactoryEnvironment environment)
    : m_environment(std::move(environment)), m_workflowDelegate(std::make_shared<WorkflowDelegate>())
{}

AppFactory::~AppFactory() = default;

// Reaches the pages made earlier as well, because they hold the same delegate. The order of making
// pages and setting the coordinator is therefore free, as long as no report is due in between.
void AppFactory::setWorkflow(std::weak_ptr<ui::AppWorkflow> workflow)
{
    m_workflowDelegate->m_workflow = std::move(workflow);
}

namespace {

// The maker the rows name: a page class made from what every category page takes.
template <class Page>
std::shared_ptr<ui::CategoryPage> makePage(const CategoryPageSources& sources, DisplayElement element)
{
    // Each instance is a plain function with the signature of CategoryPageRow::make, which lets
    // the table be constexpr. Only sources.page is handed on; a page that also needs the shell's
    // model or the main queue from the sources needs a maker of its own.
    return std::make_shared<Page>(sources.page, element);
}

using ui::CategoryPageLayout;
using SingleFilesPage = ui::DefaultCategoryWithPreviewPresenterImpl;
// One class for the three grouped categories: the category picks its tables.
using DuplicateFilesPresenterImpl = ui::GroupedCategoryPresenterImpl;
using SameNameFilesPresenterImpl = ui::GroupedCategoryPresenterImpl;
using PhotoSessionsPresenterImpl = ui::GroupedCategoryPresenterImpl;

// The page table, in the categories' declaration order.
constexpr CategoryPageRow kPageTable[] = {
    {DisplayElement::biggestFiles, CategoryPageLayout::singleFiles, &makePage<SingleFilesPage>},
    {DisplayElement::downloads, CategoryPageLayout::singleFiles, &makePage<SingleFilesPage>},
    {DisplayElement::installerPackages, CategoryPageLayout::singleFiles, &makePage<SingleFilesPage>},
    {DisplayElement::screenshots, CategoryPageLayout::singleFiles, &makePage<SingleFilesPage>},
    {DisplayElement::duplicateFiles, CategoryPageLayout::groups, &makePage<DuplicateFilesPresenterImpl>},
    {DisplayElement::sameNameFiles, CategoryPageLayout::groups, &makePage<SameNameFilesPresenterImpl>},
    {DisplayElement::photosessions, CategoryPageLayout::groups, &makePage<PhotoSessionsPresenterImpl>},
};

}  // namespace

// The span views a constant array with static lifetime, so callers may keep it and the row
// addresses.
std::span<const CategoryPageRow> AppFactory::pageTable()
{
    return kPageTable;
}

// Null for a category without a row; both callers turn that into an answer of their own. The first
// match wins, so a second row for the same category would have no effect.
const CategoryPageRow* AppFactory::rowOf(DisplayElement element)
{
    for (const auto& row : kPageTable)
        if (row.element == element)
            return &row;
    return nullptr;
}

// Null when the category has no row. categoryPageLayout answers `own` for the same categories, so
// the two methods agree on which ones the table serves.
std::shared_ptr<ui::CategoryPage> AppFactory::createCategoryPage(DisplayElement element)
{
    const auto* row = rowOf(element);
    if (!row)
        return nullptr;
    CategoryPageSources sources;
    // Throws std::bad_weak_ptr if no shared_ptr owns the factory, for example when it was made on
    // the stack or when this is called from its constructor.
    sources.page.factory = shared_from_this();
    sources.page.model = m_environment.pageModel;
    // One object in two roles: here it receives the focus moves, and as removeActionsListener the
    // news that a category was emptied.
    sources.page.delegate = m_workflowDelegate;
    sources.page.removeActionsListener = m_workflowDelegate;
    sources.model = m_environment.model;
    sources.mainQueue = m_environment.mainQueue;
    // The category is passed along because one class can serve several rows:
    // GroupedCategoryPresenterImpl is made for duplicates, same names and photo sessions, and only
    // this argument tells them apart.
    return row->make(sources, element);
}

// Looks up the same row as createCategoryPage, so frame and page can't disagree. downloads gives
// singleFiles, photosessions gives groups, and a category outside the table gives own.
ui::CategoryPageLayout AppFactory::categoryPageLayout(DisplayElement element) const
{
    const auto* row = rowOf(element);
    return row ? row->layout : CategoryPageLayout::own;
}

std::shared_ptr<CategoryMainContentPresenter> AppFactory::createMoreAppsPresenter()
{
    // The members are filled by position, so this list has to follow the declaration order of
    // Environment. The random numbers come in as a function, drawn when the pane asks and not
    // here.
    auto pane =
        std::make_shared<ui::WebViewWithDefaultUrlPresenterImpl>(ui::WebViewWithDefaultUrlPresenterImpl::Environment{
            m_environment.webFetcher, m_environment.webFetchQueue, m_environment.mainQueue,
            m_environment.isNetworkReachable, m_environment.openUrl,
            [] { return QRandomGenerator::global()->generate(); }});
    // The same resource is spelled twice: QUrl needs the qrc: scheme, QFile the ":/" prefix.
    // Change both together. If the file test fails, loadPage isn't called at all, so the online
    // address isn't tried either.
    const QUrl builtIn(QStringLiteral("qrc:/tandrel/pages/more-apps.html"));
    // Without the built-in page the pane stays empty.
    if (QFile::exists(QStringLiteral(":/tandrel/pages/more-apps.html")))
        pane->loadPage(m_environment.moreAppsUrl, builtIn);
    return pane;
}

// Null without settings or a folder picker, so the caller must be ready for no window. The
// services are passed without a move, which leaves them in place for the next time the window is
// made.
std::unique_ptr<ui::SettingsPresenterImpl> AppFactory::createSettingsPresenter(
    std::shared_ptr<model::SettingsModel> settings)
{
    if (!settings || !m_environment.settingsWindow.folderPicker)
        return nullptr;
    return std::make_unique<ui::SettingsPresenterImpl>(std::move(settings), m_environment.settingsWindow);
}

// The one empty state here that reads the shell's model, for its category settings, so the
// environment must hold a model when this is called. The rescan action is handed over to the page.
std::shared_ptr<CategoryMainContentPresenter> AppFactory::createExcludedCategoryEmptyContentPresenter(
    model::DisplayElement element, bool afterRemoval, bool isEnabled, std::function<void()> rescanAction)
{
    auto empty = std::make_shared<ui::EmptyContentPresenterImpl>();
    empty->configureCategoryState(element, m_environment.model->categoriesSettings(), afterRemoval, isEnabled,
                                  std::move(rescanAction));
    return empty;
}

std::shared_ptr<CategoryMainContentPresenter> AppFactory::createScanStoppedEmptyContentPresenter(
    model::DisplayElement element, std::function<void()> rescanAction)
{
    auto empty = std::make_shared<ui::EmptyContentPresenterImpl>();
    empty->configureScanStopped(element, std::move(rescanAction));
    return empty;
}

// Only two of the cancel reasons have a page. For the others the answer is null and the caller has
// to show something else; a new reason that needs a page must be added to this test.
std::shared_ptr<CategoryMainContentPresenter> AppFactory::createNoFoldersEmptyContentPresenter(
    model::ScanCanceledReason reason)
{
    if (reason != model::ScanCanceledReason::noDirectoriesForScan &&
        reason != model::ScanCanceledReason::noAccessibleFolders)
        return nullptr;
    auto empty = std::make_shared<ui::EmptyContentPresenterImpl>();
    empty->configureScanCanceled(reason);
    return empty;
}

std::shared_ptr<CategoryMainContentPresenter> AppFactory::createCheckingFoldersEmptyContentPresenter()
{
    auto empty = std::make_shared<ui::EmptyContentPresenterImpl>();
    empty->configureCheckingFolders();
    return empty;
}

std::shared_ptr<ui::LayoutForGroupListPresenter> AppFactory::createLayoutForGroupListPresenter(
    ui::SplitViewConstraints constraints, ui::SplitViewPreferences preferences)
{
    return std::make_shared<ui::LayoutForGroupListPresenterImpl>(constraints, preferences);
}

std::shared_ptr<ui::TwoComponentsSplitViewPresenter> AppFactory::createTwoComponentsSplitViewPresenter()
{
    return std::make_shared<ui::TwoComponentsSplitViewPresenterImpl>();
}

std::shared_ptr<ui::ContentWithBottomBarPresenter> AppFactory::createContentWithBottomBarPresenter()
{
    return std::make_shared<ui::ContentWithBottomBarPresenterImpl>();
}

std::shared_ptr<ui::ContentWithTopBarPresenter> AppFactory::createContentWithTopBarPresenter()
{
    return std::make_shared<ui::ContentWithTopBarPresenterImpl>();
}

// Each call makes a new presenter; what they share is the main queue.
std::shared_ptr<ui::GroupListPresenter> AppFactory::createGroupListPresenter(
    std::shared_ptr<ui::DisplayListOutlineViewConfig> configurator)
{
    return std::make_shared<ui::GroupListPresenterImpl>(std::move(configurator), m_environment.mainQueue);
}

// The provider is held weakly on the way in, so the caller has to own it for as long as the list
// should use it.
std::shared_ptr<ui::FileListPresenter> AppFactory::createFileListPresenter(
    std::weak_ptr<ui::GroupListDisplayItemCellPainterActionProvider> actionProvider)
{
    return std::make_shared<ui::FileListPresenterImpl>(
        std::make_shared<ui::FileListTableViewConfig>(false, std::move(actionProvider)), m_environment.mainQueue);
}

// The factory keeps no copy, so the caller's pointer may be the only owner. Passing the result
// straight to createFileListPresenter as a temporary would leave the list with an expired
// provider.
std::shared_ptr<ui::GroupListDisplayItemCellPainterActionProvider> AppFactory::
    createGroupListDisplayItemCellPainterActionProvider(std::shared_ptr<ui::PageModelGateway> model)
{
    return std::make_shared<ui::GroupListDisplayItemCellPainterActionProviderImpl>(std::move(model));
}

std::shared_ptr<ui::SearchBarWithSelectionActionsPresenter> AppFactory::createSearchBarWithSelectionActionsPresenter()
{
    return ui::SearchBarWithSelectionActionsPresenterImpl::create(m_environment.mainQueue, m_environment.clock);
}

std::shared_ptr<ui::SelectionStatePresenter> AppFactory::createSelectionStatePresenter()
{
    ui::SelectionStatePresenterImpl::Environment environment;
    // The function itself is passed, not its result: the main window's sheet container may not
    // exist yet when this presenter is made. The same goes for the maker of the remove sheet
    // below.
    environment.sheetContainer = m_environment.sheetContainer;
    environment.makeRemovePresenter = m_environment.createRemovePresenter;
    // Captures the delegate weakly instead of the factory or the coordinator, so the presenter
    // keeps none of them alive. The coordinator is looked up when the function runs, so one set
    // after this presenter was made is still reached.
    environment.setDeselectValidator = [delegate = std::weak_ptr<WorkflowDelegate>(m_workflowDelegate)](
                                           std::weak_ptr<ui::MainMenuResponderObjectDeselectValidator> validator) {
        // Two steps, each of which may fail: first the delegate, then the coordinator it points
        // to. If either is gone, the validator is dropped.
        auto self = delegate.lock();
        auto workflow = self ? self->m_workflow.lock() : nullptr;
        if (workflow)
            workflow->responder().setDeselectValidator(std::move(validator));
    };
    return ui::SelectionStatePresenterImpl::create(std::move(environment));
}

std::shared_ptr<ui::SortOptionPresenter> AppFactory::createSortOptionPresenter()
{
    return ui::SortOptionPresenterImpl::create();
}

std::shared_ptr<ui::EmptyContentPresenter> AppFactory::createEmptyContentPresenter(const QString& title)
{
    auto empty = std::make_shared<ui::EmptyContentPresenterImpl>();
    empty->setTitle(title);
    return empty;
}

std::shared_ptr<ui::PreviewPanePresenter> AppFactory::createPreviewPanePresenter()
{
    return std::make_shared<ui::PreviewPanePresenterImpl>(m_environment.previewReader, m_environment.mimeTypes);
}

// Each presenter gets its own fetcher, while the queue and the attribute reader are shared. The
// two queues have different jobs: the fetcher gets the one for file reads, the presenter the main
// one. Swapping them would put the reads on the main thread.
std::shared_ptr<ui::FileInfoPresenter> AppFactory::createFileInfoPresenter()
{
    return std::make_shared<ui::FileInfoPresenterImpl>(
        std::make_shared<ui::FileInfoAsyncFetcher>(m_environment.fileInfoQueue, m_environment.fileAttributes),
        m_environment.mainQueue);
}

std::shared_ptr<ui::GroupSelectionActionsPresenter> AppFactory::createGroupSelectionActionsPresenter(
    ui::GroupMultiSelectionPanelType panelType)
{
    return ui::GroupSelectionActionsPresenterImpl::create(panelType);
}

// Without an alert presenter nothing is selected, because the command takes it by reference and
// needs a real one. The window is resolved right away here, unlike in the two methods below.
void AppFactory::selectAll(const std::shared_ptr<ui::PageModelGateway>& model,
                           std::optional<model::DisplayElement> element, QWidget* window)
{
    if (m_environment.alerts)
        ui::SelectAllCommand::selectAll(model, element, *m_environment.alerts, ui::windowRefOf(window));
}

namespace {

// The window of `view` when asked; none once `view` has gone.
ui::AutoSelectCommand::WindowProvider windowOfLater(QWidget* view)
{
    // QPointer becomes null when the widget is destroyed, where a captured raw pointer would
    // dangle. Looking the window up late also finds the one the view is in at that moment, which
    // may differ from the one it had when the command started.
    return [view = QPointer<QWidget>(view)] { return ui::windowRefOf(view.data()); };
}

}  // namespace

// There is no early return for missing alerts, unlike in selectAll: the pointer goes to the
// command as it is, possibly null, together with `done`. Returning here instead would leave the
// caller waiting for an answer.
void AppFactory::autoSelect(const std::shared_ptr<ui::PageModelGateway>& model, model::DisplayElement element,
                            QWidget* view, ui::Answer<> done)
{
    ui::AutoSelectCommand::autoSelect(model, element, m_environment.alerts, windowOfLater(view), std::move(done));
}

// Works like autoSelect but limited to one group. The tracker and `done` are moved on, so neither
// may be used here after the call.
void AppFactory::autoSelectInGroup(const std::shared_ptr<ui::PageModelGateway>& model, model::DisplayElement element,
                                   displaylists::Tracker group, QWidget* view, ui::Answer<> done)
{
    ui::AutoSelectCommand::autoSelectInGroup(model, element, std::move(group), m_environment.alerts,
                                             windowOfLater(view), std::move(done));
}

}  // namespace tdl::app
