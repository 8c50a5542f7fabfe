/*
 * Coordinates the main window: it starts and stops scans, follows the model's reports, and decides
 * which page stands beside the sidebar. Each report goes through scanStateChanged, which updates
 * the menu, sidebar and progress page, drops the pages built for the old state and calls
 * updateContent. A new sidebar choice also ends in updateContent, which shows a ready page or
 * builds one and calls itself again. The model's questions become sheets on the main window, whose
 * answers go back through completions. Callbacks hold the coordinator weakly, so they do nothing
 * once it is gone.
 */
#include "ui/shell/AppWorkflow.h"

#include "model/settings/ScanFolderPaths.h"
#include "ui/frame/AppLayoutConst.h"
#include "ui/frame/AtomPresenterContainerImpl.h"
#include "ui/frame/CategoryPage.h"
#include "ui/frame/WidgetWindowRef.h"
#include "ui/shell/AboutWC.h"
#include "ui/shell/AppContentGroupsModel.h"
#include "ui/shell/AppContentGroupsPresenterImpl.h"
#include "ui/shell/AppNameWithContentPresenterImpl.h"
#include "ui/shell/GrantAccessPresenterImpl.h"
#include "ui/shell/LeftColumnPresenterImpl.h"
#include "ui/shell/MainMenuResponderObject.h"
#include "ui/shell/MainWindowContentPresenterImpl.h"
#include "ui/shell/MainWindowController.h"
#include "ui/shell/MainWindowPresenterImpl.h"
#include "ui/shell/PreviewWindowController.h"
#include "ui/shell/PromoManager.h"
#include "ui/shell/ScanningStatePresenterImpl.h"
#include "ui/shell/ShellModelGateway.h"
#include "ui/shell/ShellPresenterFactory.h"
#include "ui/shell/UserNotificationsManager.h"
#include "ui/shell/WindowContainerPresenterImpl.h"
#include "ui/shell/settings/SettingsPresenterImpl.h"
#include "ui/views/threads/MainThread.h"

#include <QApplication>
#include <QMessageBox>
#include <QSysInfo>

namespace tdl::ui {

using model::DisplayElement;
using model::ScanCanceledReason;
using model::ScanProgressState;

namespace {

// The whole state is compared, reason included, so a scan canceled for another reason does not
// count.
bool isHomeRefused(const ScanProgressState& state)
{
    return state == ScanProgressState::canceled(ScanCanceledReason::cantAccessUserHomeFolder);
}

// Trailing slashes are cut before the last one is searched for: "/Users/a/Docs/" becomes
// "/Users/a/Docs", the last slash is at index 8, and "Docs" is returned. A path without a slash is
// returned whole.
std::string lastComponent(const std::string& path)
{
    std::string_view view(path);
    while (view.size() > 1 && view.back() == '/')
        view.remove_suffix(1);
    const auto slash = view.rfind('/');
    return std::string(slash == std::string_view::npos ? view : view.substr(slash + 1));
}

// The settings window's size; it cannot be resized.
constexpr QSize kSettingsWindowSize(450, 500);

}  // namespace

// Tells the coordinator (main queue) that the settings' unapplied-changes flag changed.
class AppWorkflow::SettingsListener final : public model::SettingModelChangesListener {
public:
    // The settings model gets a shared pointer to this listener, so a strong pointer back would
    // let the listener keep the coordinator alive.
    explicit SettingsListener(std::weak_ptr<AppWorkflow> workflow) : m_workflow(std::move(workflow)) {}
    void hasUnappliedChangesChanged(model::SettingsModel&) override
    {
        if (auto workflow = m_workflow.lock())
            workflow->settingsChanged();
    }
    void settingsWereReset(model::SettingsModel&) override {}

private:
    std::weak_ptr<AppWorkflow> m_workflow;
};

// Creation has two steps because weak_from_this gives a usable pointer only once a shared_ptr owns
// the object. Everything that registers callbacks therefore sits in start, not in the constructor.
std::shared_ptr<AppWorkflow> AppWorkflow::create(AppWorkflowEnvironment environment)
{
    auto workflow = std::make_shared<AppWorkflow>(Token{}, std::move(environment));
    workflow->start();
    return workflow;
}

// Builds the presenters and puts their views into each other, outermost window first. No scan and
// no callback to this object starts here. The two group-list layouts are made once and later
// handed to whichever page is shown.
AppWorkflow::AppWorkflow(Token, AppWorkflowEnvironment environment) : m_environment(std::move(environment))
{
    m_contentStatePresenter = std::make_unique<AppNameWithContentPresenterImpl>();
    m_mainWindowPresenter = std::make_unique<MainWindowPresenterImpl>();
    m_mainWindowContentPresenter =
        std::make_unique<MainWindowContentPresenterImpl>(m_environment.mainQueue, m_environment.clock);
    m_mainWindowPresenter->container().show(m_mainWindowContentPresenter->view());
    m_grantAccessPresenter = std::make_unique<GrantAccessPresenterImpl>(
        m_environment.accessController, m_environment.homeFolder, m_environment.saveHomeGrant, m_environment.alerts);
    m_scanningPresenter = std::make_unique<ScanningStatePresenterImpl>(m_environment.homeFolder, m_environment.clock);
    m_moreAppsPresenter = m_environment.presenters->createMoreAppsPresenter();
    m_singleFileCategoryContentLayout = m_environment.presenters->createLayoutForGroupListPresenter(
        AppLayoutConst::singleFilesSplitViewConstraintsConfig(), SplitViewPreferences::singles);
    m_groupCategoryContentLayout = m_environment.presenters->createLayoutForGroupListPresenter(
        AppLayoutConst::fileListSplitViewConstraintsConfig(), SplitViewPreferences::groups);
    m_mainWindowContentPresenter->showContent(m_contentStatePresenter->view());
    if (m_environment.previewWindow)
        m_environment.previewWindow->setTransientParent(m_mainWindowPresenter->window());
}

// The listener is taken off the settings model first, so no change report reaches a coordinator
// being torn down. The resets then fix an order that would otherwise follow the member
// declarations. The content area goes while the grant, scanning and More Apps presenters still
// exist, so its destructor can take their views out.
AppWorkflow::~AppWorkflow()
{
    if (m_settingsListener)
        if (auto settings = m_environment.model->settingsModel())
            settings->removeChangesListener(m_settingsListener.get());
    m_settingsPresenter.reset();
    m_settingsWindow.reset();
    m_generatedGroupPresenters.clear();
    m_contentStatePresenter.reset();
}

// Connects everything, then shows the window and starts the first scan. The scan must come last,
// since startScan uses m_responder and the reports that follow use the sidebar and the
// notifications set up here.
void AppWorkflow::start()
{
    // The closures below are stored by objects this coordinator owns or shares; a strong pointer
    // in them would form a cycle and keep it alive.
    const std::weak_ptr<AppWorkflow> weak = weak_from_this();
    m_notifications = std::make_unique<UserNotificationsManager>(m_environment.notifier, m_environment.mainQueue,
                                                                 m_environment.isApplicationActive, [weak] {
                                                                     if (auto self = weak.lock())
                                                                         self->m_mainWindowPresenter->showWindow();
                                                                 });
    MainMenuResponderObject::Environment menu;
    menu.mainWindow = m_mainWindowPresenter->window();
    menu.hasSheet = [weak] {
        auto self = weak.lock();
        return self && self->m_mainWindowPresenter->sheetPresenter() != nullptr;
    };
    menu.dismissSheet = [weak] {
        auto self = weak.lock();
        return self && self->m_mainWindowPresenter->dismissSheet();
    };
    menu.menuDidSelectCategory = [weak](const AppCategoryGroupType& type) {
        if (auto self = weak.lock())
            self->leftColumnPresenter().appContentGroupsPresenter().selectCategory(type);
    };
    menu.showAll = [weak] {
        if (auto self = weak.lock())
            self->showAll();
    };
    menu.showSelected = [weak] {
        if (auto self = weak.lock())
            self->showSelected();
    };
    menu.showAbout = [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        // The window is made at the first request and reused after that.
        if (!self->m_aboutWindow)
            self->m_aboutWindow = new AboutWC(self->mainWindow());
        self->m_aboutWindow->showWindow();
    };
    // Help and support get a callback only when there is both a target and a way to open it.
    // Otherwise the callback stays empty.
    if (m_environment.helpUrl.isValid() && m_environment.openUrl)
        menu.showHelp = [open = m_environment.openUrl, url = m_environment.helpUrl] { open(url); };
    if (!m_environment.supportAddress.isEmpty() && m_environment.openUrl)
        menu.contactUs = [open = m_environment.openUrl, address = m_environment.supportAddress] {
            const QUrl mail = PromoManager::createEmail(address, QStringLiteral("Support"), {}, PromoManager::appName(),
                                                        PromoManager::appReleaseVersionWithBuildNumber(true),
                                                        QSysInfo::prettyProductName());
            if (mail.isValid())
                open(mail);
        };
    m_responder = new MainMenuResponderObject(std::move(menu));
    m_responder->setValidator(weak);
    // No row may be selected yet; currentTab then answers with the biggest files.
    m_responder->setSelectedContentGroup(currentTab());

    auto& left = leftColumnPresenter();
    left.configure(
        m_environment.model, weak,
        [weak] {
            if (auto self = weak.lock())
                self->startScan();
        },
        [weak] {
            if (auto self = weak.lock())
                self->stopScan();
        });
    m_grantAccessPresenter->setDelegate(weak);
    // Closing the window ends the application. Placement is stored while the window still exists
    // and the settings are told before quit runs. The quit function is captured by itself, so
    // closing still quits when the coordinator is already gone.
    m_mainWindowPresenter->setOnWindowWillCloseAction([weak, quit = m_environment.quit] {
        if (auto self = weak.lock()) {
            self->m_mainWindowPresenter->window()->storePlacement(*foundation::SettingsStore::standard());
            self->applicationWillTerminate();
        }
        if (quit)
            quit();
    });
    // Placement is restored before the window is shown, so it does not appear in one place and
    // jump to another.
    m_mainWindowPresenter->window()->restorePlacement(*foundation::SettingsStore::standard());
    if (auto settings = m_environment.model->settingsModel()) {
        m_settingsListener = std::make_shared<SettingsListener>(weak);
        settings->addChangesListener(m_settingsListener);
    }
    m_mainWindowPresenter->showWindow();
    startScan();
}

QWidget* AppWorkflow::mainWindow() const
{
    return m_mainWindowPresenter ? m_mainWindowPresenter->window() : nullptr;
}

LeftColumnPresenterImpl& AppWorkflow::leftColumnPresenter() const
{
    return m_mainWindowContentPresenter->leftColumnPresenter();
}

CategoryMainContentPresenter* AppWorkflow::shownContent() const
{
    return m_contentStatePresenter->shownContent();
}

// Falls back to the biggest files when the sidebar has no selection, so callers get a usable tab
// in every case.
AppCategoryGroupType AppWorkflow::currentTab() const
{
    if (auto selected = leftColumnPresenter().appContentGroupsPresenter().selectedCategoryItem())
        return *selected;
    return AppCategoryGroupType::elementType(DisplayElement::biggestFiles);
}

void AppWorkflow::moveResponderToLeftPresenter()
{
    leftColumnPresenter().makeListFirstResponder();
}

// The callback may run later than this call, so showSettings looks up the settings model again
// instead of receiving it.
void AppWorkflow::openSettings(std::optional<SettingsTab> tab, std::optional<OpenSettingsAction> action)
{
    auto settings = m_environment.model->settingsModel();
    if (!settings)
        return;
    // The folder list is the resolved one: the window waits for it (a moment
    // at start with a long list), on the main queue.
    settings->whenScanFoldersResolved([weak = weak_from_this(), tab, action = std::move(action)] {
        if (auto self = weak.lock())
            self->showSettings(tab, action);
    });
}

// The presenter and its window are built on first use and kept, so a later call reuses them. If
// the factory gives no presenter, nothing is stored and the next call tries again.
void AppWorkflow::showSettings(std::optional<SettingsTab> tab, std::optional<OpenSettingsAction> action)
{
    assertMainThread("AppWorkflow::showSettings");
    auto settings = m_environment.model->settingsModel();
    if (!settings)
        return;
    if (!m_settingsPresenter) {
        m_settingsPresenter = m_environment.presenters->createSettingsPresenter(settings);
        if (!m_settingsPresenter)
            return;
    }
    if (!m_settingsWindow) {
        m_settingsWindow =
            m_environment.presenters->createWindowContainerPresenter(QStringLiteral("Preferences"), mainWindow());
        m_settingsWindow->showPresenter(m_settingsPresenter->view());
    }
    // The tab and its action are set before the window comes up, so it opens on the right page.
    // Without a tab the presenter stays where it was.
    if (tab)
        m_settingsPresenter->open(*tab, std::move(action));
    m_settingsWindow->showAsWindow(kSettingsWindowSize);
}

AboutWC* AppWorkflow::aboutWindow() const
{
    return m_aboutWindow;
}

void AppWorkflow::applicationWillTerminate()
{
    if (auto settings = m_environment.model->settingsModel())
        settings->willTerminate();
}

// The flag is read from the model at the time of the call. Without a settings model no rescan is
// asked for.
void AppWorkflow::settingsChanged()
{
    auto settings = m_environment.model->settingsModel();
    leftColumnPresenter().setRescanNeeded(settings && settings->hasUnappliedChanges());
}

// Does nothing while a scan is in progress, so the menu, the sidebar and the empty pages can all
// call it freely. The state becomes busy here, before the request is sent, without waiting for the
// model's first report. The old progress is cleared and the preview closed before the rescan.
void AppWorkflow::startScan()
{
    if (m_currentState.isInProgress())
        return;
    m_currentState = ScanProgressState::busy();
    m_responder->setCurrentState(m_currentState);
    if (m_environment.previewWindow)
        m_environment.previewWindow->closePanel();
    m_scanningPresenter->resetProgress();
    // This object is itself the delegate that hears the scan's reports and questions.
    m_environment.model->rescan(shared_from_this());
}

// Only sends the request. The state changes when the model reports it through
// scanProgressDidChange.
void AppWorkflow::stopScan()
{
    if (m_currentState.isInProgress())
        m_environment.model->stopScan();
}

void AppWorkflow::scanProgressDidChange(const ScanProgressState& state)
{
    assertMainThread("AppWorkflow::scanProgressDidChange");
    scanStateChanged(state);
}

// Handles each report in a fixed order: progress page, menu, sidebar figures, then the content
// area. The pages are rebuilt only when the report brings a real change of state. A finished scan
// takes its own branch, because its follow-up work must wait until a page is on screen.
void AppWorkflow::scanStateChanged(const ScanProgressState& state)
{
    if (const auto* info = state.progressInfo())
        m_scanningPresenter->updateProgress(*info);
    if (state.kind() == ScanProgressState::Case::canceled)
        moveResponderToLeftPresenter();
    // The old state is copied before it is overwritten; the repeat check and the choice to notify
    // below both compare against it.
    const ScanProgressState previous = m_currentState;
    m_currentState = state;
    m_responder->setCurrentState(state);
    // The sidebar's figures follow every report, progress included; nothing is rebuilt for them.
    leftColumnPresenter().appContentGroupsPresenter().model().setFiguresIncomplete(
        state == ScanProgressState::canceled(model::ScanCanceledReason::userCanceled));
    // The incomplete mark is set on the model first, so this refresh already runs with it. Only a
    // scan stopped by the user sets it.
    leftColumnPresenter().refreshFigures();
    // A repeated in-progress report ends here. Going on would throw away the shown pages and build
    // them again for no change.
    if (previous.isInProgress() && state.isInProgress() && previous == state)
        return;
    // Pages made for the previous state are out of date, and so are those still being built. They
    // must go before updateContent below, which would otherwise find and show them.
    resetGeneratedPresenters();
    if (state.kind() == ScanProgressState::Case::finished) {
        moveResponderToLeftPresenter();
        selectCategoryWithContent();
        const std::weak_ptr<AppWorkflow> weak = weak_from_this();
        m_environment.model->getInaccessibleSystemRestrictedPaths({weak, [this](std::vector<std::string> paths) {
                                                                       if (!paths.empty())
                                                                           showRestrictedFoldersAlert(paths);
                                                                   }});
        // Two finished reports in a row give one notification: the second finds the previous state
        // already finished.
        const bool wasFinished = previous.kind() == ScanProgressState::Case::finished;
        // This work runs once a page is shown, which may be later when the page is still being
        // built. A new scan may have begun by then, so the current state is checked again before
        // the user is notified.
        updateContent([weak, state, wasFinished] {
            auto self = weak.lock();
            if (!self)
                return;
            self->leftColumnPresenter().updateScanState(state);
            if (self->m_currentState.kind() == ScanProgressState::Case::finished && !wasFinished)
                self->m_notifications->notifyScanFinished();
            // The observer is called only after the figures are refreshed, so it sees the sidebar
            // in its final state.
            self->leftColumnPresenter().refreshFigures([weak] {
                auto again = weak.lock();
                if (again && again->m_scanFinishedObserver)
                    again->m_scanFinishedObserver();
            });
        });
        return;
    }
    leftColumnPresenter().updateScanState(state);
    updateContent();
}

// The page is put in place before it is told, so didNavigate runs with its view already in the
// content area.
void AppWorkflow::show(CategoryMainContentPresenter& page)
{
    m_contentStatePresenter->showContent(page);
    page.didNavigate();
}

// The given work runs first, then the parked work in the order it came.
void AppWorkflow::runCompletion(const std::function<void()>& completion)
{
    // A page is on screen now: the work that waited for one runs too, once.
    auto parked = std::move(m_parkedCompletions);
    // The list is moved to a local and emptied before anything runs, since the work may call
    // updateContent and park more. Adding to the vector being walked would invalidate the loop.
    m_parkedCompletions.clear();
    if (completion)
        completion();
    for (const auto& work : parked)
        work();
}

// Picks the page by priority: More Apps, then the grant screen, then scan progress, and only then
// the category's own page. More Apps thus stays usable during a scan. A first visit to a category
// finds no stored page, marks the build as under way, creates the page and configures it; the
// answer stores a result and calls this again, which now finds and shows it. The completion
// travels along and runs only after a page is shown.
void AppWorkflow::updateContent(std::function<void()> completion)
{
    const AppCategoryGroupType tab = currentTab();
    if (tab.kind() == AppCategoryGroupType::Case::moreApps) {
        if (m_moreAppsPresenter)
            show(*m_moreAppsPresenter);
        runCompletion(completion);
        return;
    }
    if (isHomeRefused(m_currentState)) {
        show(*m_grantAccessPresenter);
        runCompletion(completion);
        return;
    }
    if (m_currentState.isInProgress()) {
        show(*m_scanningPresenter);
        runCompletion(completion);
        return;
    }
    const auto element = tab.element();
    if (!element) {
        // A row without a page: the work waits for the next page shown.
        if (completion)
            m_parkedCompletions.push_back(std::move(completion));
        return;
    }
    if (auto it = m_generatedGroupPresenters.find(*element); it != m_generatedGroupPresenters.end()) {
        // A copy is taken because showing the page or running the work can clear the map. The
        // copied pointers keep the page alive until this branch ends.
        const BuiltPage built = it->second;
        // An empty page has no category page behind it and takes no layout. Several categories
        // share one layout, so it is handed over each time a page comes up, not just when it is
        // built.
        if (built.page)
            if (auto layout = sharedLayout(m_environment.presenters->categoryPageLayout(*element)))
                built.page->setLayoutPresenter(std::move(layout));
        show(*built.shown);
        runCompletion(completion);
        return;
    }
    if (m_couldRequestPresenterGeneration.count(*element)) {
        // The build under way shows a page when it ends; this work waits for that.
        if (completion)
            m_parkedCompletions.push_back(std::move(completion));
        return;
    }
    // The mark stays after the build ends and goes only with resetGeneratedPresenters. Its absence
    // tells a late answer that the state has changed since.
    m_couldRequestPresenterGeneration.insert(*element);
    auto page = m_environment.presenters->createCategoryPage(*element);
    // With no page to build, the second call finds the mark but no stored page, so it parks the
    // completion until another page is shown.
    if (!page) {
        m_generatedGroupPresenters.erase(*element);
        updateContent(std::move(completion));
        return;
    }
    // The flag is read when the build starts; the answer below uses this value for the empty page.
    const bool isEnabled = m_environment.model->isCategoryEnabled(*element);
    const std::weak_ptr<AppWorkflow> weak = weak_from_this();
    // The closure holds the page, so it lives until the answer comes even though nothing has
    // stored it yet.
    page->configure([weak, page, element = *element, isEnabled,
                     completion = std::move(completion)](bool hasContent) mutable {
        auto self = weak.lock();
        if (!self)
            return;
        // The scan state changed while the page was being built: its
        // answer and the work that waited for it are out of date.
        if (!self->m_couldRequestPresenterGeneration.count(element)) {
            self->updateContent();
            return;
        }
        const auto& state = self->m_currentState;
        // While the scan is still checking for paths that no longer exist, found content is not
        // shown and the checking page takes its place.
        if (hasContent && state.kind() != ScanProgressState::Case::processingNotExistPaths) {
            self->m_generatedGroupPresenters[element] = {page, page};
        } else {
            // The empty page is the first that fits: one for the cancel reason if the factory has
            // one, then the checking page, then the stopped-scan page for an enabled category, and
            // last the general one. Each step runs only while nothing has been chosen. For a user
            // cancel, the stopped-scan page is reached only if the factory returned null for that
            // reason.
            std::shared_ptr<CategoryMainContentPresenter> empty;
            if (auto reason = state.canceledReason())
                empty = self->m_environment.presenters->createNoFoldersEmptyContentPresenter(*reason);
            if (!empty && state.kind() == ScanProgressState::Case::processingNotExistPaths)
                empty = self->m_environment.presenters->createCheckingFoldersEmptyContentPresenter();
            if (!empty && isEnabled && state == ScanProgressState::canceled(model::ScanCanceledReason::userCanceled))
                empty = self->m_environment.presenters->createScanStoppedEmptyContentPresenter(element, [weak] {
                    if (auto again = weak.lock())
                        again->startScan();
                });
            if (!empty)
                empty = self->m_environment.presenters->createExcludedCategoryEmptyContentPresenter(
                    element, false, isEnabled, [weak] {
                        if (auto again = weak.lock())
                            again->startScan();
                    });
            // The second field stays null for an empty page, so pageForCurrentTab finds no page
            // and menu actions and focus moves have no target.
            self->m_generatedGroupPresenters[element] = {empty, nullptr};
        }
        // The tab is read again in this call. If the user has chosen another row meanwhile, that
        // row's page is shown and the result just stored waits for its own turn.
        self->updateContent(std::move(completion));
    });
}

// A null result means the page keeps the layout it has.
std::shared_ptr<LayoutForGroupListPresenter> AppWorkflow::sharedLayout(CategoryPageLayout layout) const
{
    switch (layout) {
    case CategoryPageLayout::singleFiles: return m_singleFileCategoryContentLayout;
    case CategoryPageLayout::groups: return m_groupCategoryContentLayout;
    case CategoryPageLayout::own: break;
    }
    return nullptr;
}

// Clearing the build marks makes answers still on their way count as out of date, and clearing the
// parked work drops what belonged to the old state. Call updateContent afterwards, as
// scanStateChanged does, so that a current page takes the place of the dropped one.
void AppWorkflow::resetGeneratedPresenters()
{
    m_couldRequestPresenterGeneration.clear();
    m_generatedGroupPresenters.clear();
    m_parkedCompletions.clear();
}

// Lets the model name a category with content, starting from the chosen one. A choice without an
// element, such as no choice at all, is left alone. If the model names the row already chosen, the
// sidebar reports nothing new.
void AppWorkflow::selectCategoryWithContent()
{
    const auto selected = leftColumnPresenter().appContentGroupsPresenter().selectedCategoryItem();
    if (!selected || !selected->element())
        return;
    m_environment.model->findCategoryWithContent(
        *selected->element(), {weak_from_this(), [this](std::optional<DisplayElement> found) {
                                   if (found)
                                       leftColumnPresenter().appContentGroupsPresenter().selectCategory(
                                           AppCategoryGroupType::elementType(*found));
                               }});
}

void AppWorkflow::setSelectionOption(model::SelectionFilterOption option)
{
    const auto element = currentTab().element();
    // An unchanged option sends no request to the model.
    if (!element || m_environment.model->selectionOption(*element) == option)
        return;
    // The sort-and-filter panes hear of the change from the model.
    m_environment.model->setSelectionOption(option, *element);
}

// Replaces the stored page of this category with an empty one, whether or not it is on screen.
// updateContent then shows it if the category is the current tab; otherwise it waits in the map.
void AppWorkflow::allItemsRemoved(DisplayElement element)
{
    const bool isEnabled = m_environment.model->isCategoryEnabled(element);
    const std::weak_ptr<AppWorkflow> weak = weak_from_this();
    auto empty =
        m_environment.presenters->createExcludedCategoryEmptyContentPresenter(element, true, isEnabled, [weak] {
            if (auto self = weak.lock())
                self->startScan();
        });
    m_generatedGroupPresenters[element] = {std::move(empty), nullptr};
    updateContent();
}

// Null for a tab without an element, for a page not built yet and for an empty page, so callers
// must check the result.
std::shared_ptr<CategoryPage> AppWorkflow::pageForCurrentTab() const
{
    const auto element = currentTab().element();
    if (!element)
        return nullptr;
    const auto it = m_generatedGroupPresenters.find(*element);
    return it == m_generatedGroupPresenters.end() ? nullptr : it->second.page;
}

// ---- answers to the model

void AppWorkflow::scanWillStart(model::AppModel&, const std::vector<std::string>& folders)
{
    assertMainThread("AppWorkflow::scanWillStart");
    m_scanningPresenter->setScanFolders(folders);
}

// The button order matters: showSkipFoldersAlert reads index 1 as skip.
void AppWorkflow::askToSkipFolder(model::PathNoAccessType type, const std::string& path,
                                  std::function<void(bool skip)> completion)
{
    assertMainThread("AppWorkflow::askToSkipFolder");
    platform::AlertContent alert;
    alert.messageText = "Cannot scan the folder";
    alert.informativeText = type == model::PathNoAccessType::noAccess
        ? "There is no permission to scan the folder \"" + path + "\". Check the folder list in Preferences."
        : "The folder \"" + path + "\" does not exist.\nCheck the folder list in Preferences.";
    alert.buttons = {"Cancel", "Skip Folder"};
    showSkipFoldersAlert(std::move(alert), path, std::move(completion));
}

// Expects exactly two buttons in the alert, Cancel and then the skip button. The one added here
// then becomes index 2.
void AppWorkflow::showSkipFoldersAlert(platform::AlertContent alert, const std::string& firstPath,
                                       std::function<void(bool skip)> completion)
{
    // Open Preferences ends the scan as Cancel does and shows the folder in
    // the folder list, where it can be removed.
    alert.buttons.push_back("Open Preferences");
    showAlert(std::move(alert), [weak = weak_from_this(), firstPath, completion = std::move(completion)](int index) {
        // The scan gets its answer before the settings open. Cancel (0), Open Preferences (2) and
        // an alert that could not be shown (-1) all count as not skipping.
        completion(index == 1);
        if (auto self = weak.lock(); self && index == 2)
            self->openSettings(SettingsTab::general, OpenSettingsAction{model::ScanFolderPaths::canonical(firstPath)});
    });
}

// The list must hold at least one item, because its first path is the one the settings will point
// to. A single folder gets the more precise wording of askToSkipFolder.
bool AppWorkflow::askToSkipFolders(const std::vector<model::PathNoAccessItem>& items,
                                   std::function<void(bool skip)> completion)
{
    assertMainThread("AppWorkflow::askToSkipFolders");
    if (items.size() == 1) {
        askToSkipFolder(items.front().type, items.front().path, std::move(completion));
        return true;
    }
    // One question for every folder that cannot be scanned, asked once per
    // start (the model does not ask again about a folder skipped before).
    std::string missing;
    std::string unreadable;
    // The conditional picks which of the two strings to append to. With "/a" unreadable and "/b"
    // and "/c" missing, unreadable becomes "\n/a" and missing "\n/b\n/c", and the title counts 3
    // folders.
    for (const auto& item : items)
        (item.type == model::PathNoAccessType::noAccess ? unreadable : missing) += "\n" + item.path;
    platform::AlertContent alert;
    alert.messageText = "Cannot scan " + std::to_string(items.size()) + " folders";
    // One paragraph a kind, each folder on a line of its own.
    if (!missing.empty())
        alert.informativeText += "These folders do not exist:" + missing + "\n\n";
    if (!unreadable.empty())
        alert.informativeText += "There is no permission to scan these folders:" + unreadable + "\n\n";
    alert.informativeText += "Check the folder list in Preferences.";
    alert.buttons = {"Cancel", "Skip Folders"};
    showSkipFoldersAlert(std::move(alert), items.front().path, std::move(completion));
    return true;
}

// Calls the completion once on each path: at once for the two reasons that need no alert,
// otherwise when the alert is answered.
void AppWorkflow::scanCannotStart(ScanCanceledReason reason, std::function<void()> completion)
{
    assertMainThread("AppWorkflow::scanCannotStart");
    platform::AlertContent alert;
    switch (reason) {
    case ScanCanceledReason::noSelectedCategories:
        alert = {"No categories to scan",
                 "All categories are excluded from the scan. Open Preferences to set categories on.",
                 {"Open Preferences", "Cancel"}};
        break;
    case ScanCanceledReason::noDirectoriesForScan:
        alert = {"Cannot Start Over",
                 "No folders are specified to scan. Open Preferences to choose folders.",
                 {"Open Preferences", "Cancel"}};
        break;
    case ScanCanceledReason::noAccessibleFolders:
        alert = {"Cannot Start Over",
                 "Cannot scan the folders. Open Preferences to check permission to the specified folders.",
                 {"Open Preferences", "Cancel"}};
        break;
    // These two reasons show no alert. A refused home folder has the grant screen in the content
    // area instead.
    case ScanCanceledReason::userCanceled:
    case ScanCanceledReason::cantAccessUserHomeFolder: completion(); return;
    }
    // Only the lack of categories is solved on the categories tab; the folder reasons lead to the
    // general one.
    const SettingsTab tab =
        reason == ScanCanceledReason::noSelectedCategories ? SettingsTab::categories : SettingsTab::general;
    showAlert(std::move(alert), [weak = weak_from_this(), tab, completion = std::move(completion)](int index) {
        // Open Preferences is the first button here, unlike in the skip alerts, where it comes
        // last. The completion runs whichever button was pressed.
        if (auto self = weak.lock(); self && index == 0)
            self->openSettings(tab);
        completion();
    });
}

// Callers may rely on an answer even without a window or an alert service. The value -1 matches no
// button, so no caller takes it as consent or opens the settings.
void AppWorkflow::showAlert(platform::AlertContent alert, std::function<void(int buttonIndex)> answer)
{
    QWidget* window = mainWindow();
    if (!window || !m_environment.alerts) {
        // Nobody can answer: the caller hears a refusal rather than waiting for good.
        answer(-1);
        return;
    }
    m_environment.alerts->beginSheet(windowRefOf(window), std::move(alert), std::move(answer));
}

// The list must not be empty; scanStateChanged checks that before the call. One folder is named by
// its last component, several only by their number, and Open Preferences leads to the first.
void AppWorkflow::showRestrictedFoldersAlert(const std::vector<std::string>& paths)
{
    platform::AlertContent alert;
    if (paths.size() == 1) {
        alert.messageText = "Cannot scan the " + lastComponent(paths.front()) + " folder";
        alert.informativeText = "Check the permissions of the folder and rescan.";
    } else {
        alert.messageText = "Cannot scan " + std::to_string(paths.size()) + " folders";
        alert.informativeText = "Check the permissions of the folders and rescan.";
    }
    alert.buttons = {"Open Preferences", "Cancel"};
    showAlert(std::move(alert), [weak = weak_from_this(), first = paths.front()](int index) {
        if (auto self = weak.lock(); self && index == 0)
            self->openSettings(SettingsTab::general, OpenSettingsAction{model::ScanFolderPaths::canonical(first)});
    });
}

// ---- sidebar, grant screen

void AppWorkflow::categoryItemSelected(const AppCategoryGroupType&)
{
    // The passed type is not used. Menu and content both take currentTab, so they agree with each
    // other on what is selected.
    m_responder->setSelectedContentGroup(currentTab());
    updateContent();
}

// Without a built category page, for example during a first scan, the focus stays in the sidebar.
void AppWorkflow::moveFocusFromCategories(ResponderAction action)
{
    if (auto page = pageForCurrentTab())
        page->moveFocus(action);
}

void AppWorkflow::accessGranted()
{
    // The scan is queued rather than started inside the grant screen's callback, since startScan
    // leads to the content area being switched away from that screen.
    m_environment.mainQueue->async([weak = weak_from_this()] {
        if (auto self = weak.lock())
            self->startScan();
    });
}

// ---- main menu

bool AppWorkflow::hasAttachedSheet() const
{
    auto* window = m_mainWindowPresenter->window();
    return window && window->hasAttachedSheet();
}

// With a sheet open, or without a window, all actions are refused. The scan and settings actions
// are decided here from the state; the rest are up to the shown category page and are refused when
// there is none.
bool AppWorkflow::validateAction(MainMenuActionType code)
{
    if (!mainWindow() || hasAttachedSheet())
        return false;
    switch (code) {
    case MainMenuActionType::stopScanning:
        // A scan that is already finishing can no longer be stopped, though the item stays visible
        // as long as the scan is in progress.
        return m_currentState.kind() != ScanProgressState::Case::finishingScanProcess;
    case MainMenuActionType::startOver: return !isHomeRefused(m_currentState) && !m_currentState.isInProgress();
    case MainMenuActionType::preferences: return m_environment.model->settingsModel() != nullptr;
    default: {
        const auto page = pageForCurrentTab();
        return page && page->canPerformMenuAction(code);
    }
    }
}

// Stop and Start Over take each other's place: exactly one of them is visible at a time. Other
// actions get no opinion from here.
std::optional<bool> AppWorkflow::visibilityForAction(MainMenuActionType code)
{
    if (code == MainMenuActionType::stopScanning)
        return m_currentState.isInProgress();
    if (code == MainMenuActionType::startOver)
        return !m_currentState.isInProgress();
    return std::nullopt;
}

// The selection titles depend on the tab: only duplicates are auto-selected, while elsewhere
// everything is. An empty string is returned for actions whose title does not change here.
QString AppWorkflow::titleForAction(MainMenuActionType code)
{
    const bool duplicates = currentTab().element() == DisplayElement::duplicateFiles;
    switch (code) {
    case MainMenuActionType::expandCollapseCategoryList:
        return m_mainWindowContentPresenter->isExpanded() ? QStringLiteral("Collapse Category List")
                                                          : QStringLiteral("Expand Category List");
    case MainMenuActionType::autoselectInGroup:
        return duplicates ? QStringLiteral("Auto Select in Group") : QStringLiteral("Select All in Group");
    case MainMenuActionType::autoselect:
        return duplicates ? QStringLiteral("Auto Select") : QStringLiteral("Select All");
    default: return {};
    }
}

// Handles the actions that belong to the window and passes the rest to the category page. Without
// such a page they have no effect.
void AppWorkflow::performAction(MainMenuActionType code)
{
    switch (code) {
    case MainMenuActionType::startOver: startScan(); return;
    case MainMenuActionType::stopScanning: stopScan(); return;
    case MainMenuActionType::preferences: openSettings(); return;
    case MainMenuActionType::expandCollapseCategoryList:
        m_mainWindowContentPresenter->setExpanded(!m_mainWindowContentPresenter->isExpanded());
        return;
    default:
        if (auto page = pageForCurrentTab())
            page->performMenuAction(code);
        return;
    }
}

// No option is given while a sheet is open or when the tab has no element, such as a row without a
// page.
std::optional<model::SelectionFilterOption> AppWorkflow::currentSelectionOption()
{
    const auto element = currentTab().element();
    if (hasAttachedSheet() || !element)
        return std::nullopt;
    return m_environment.model->selectionOption(*element);
}

}  // namespace tdl::ui
