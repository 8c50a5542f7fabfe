#pragma once

#include "filetree/access/FileSystemAccessController.h"
#include "foundation/Executor.h"
#include "model/app/AppModel.h"
#include "platform/api/AlertPresenter.h"
#include "platform/api/DesktopNotifier.h"
#include "ui/frame/CategoryPageLayout.h"
#include "ui/pages/selection/FullRemoveActionListener.h"
#include "ui/shell/AppContentGroupsPresenterListener.h"
#include "ui/shell/GrantAccessViewControllerDelegate.h"
#include "ui/shell/MenuItemsValidateProtocol.h"
#include "ui/shell/settings/SettingsTab.h"

#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QWidget;

namespace tdl::ui {

class AboutWC;
class AppNameWithContentPresenterImpl;
class CategoryMainContentPresenter;
class CategoryPage;
class GrantAccessPresenterImpl;
class LayoutForGroupListPresenter;
class LeftColumnPresenterImpl;
class MainMenuResponderObject;
class MainWindowContentPresenterImpl;
class MainWindowPresenterImpl;
class ScanningStatePresenterImpl;
class SettingsPresenterImpl;
class ShellModelGateway;
class ShellPresenterFactory;
class UserNotificationsManager;
class WindowContainerPresenterImpl;

struct AppWorkflowEnvironment {
    std::shared_ptr<ShellModelGateway> model;
    std::shared_ptr<ShellPresenterFactory> presenters;
    std::shared_ptr<foundation::SerialExecutor> mainQueue;
    std::shared_ptr<foundation::Clock> clock;
    std::shared_ptr<platform::AlertPresenter> alerts;
    std::shared_ptr<filetree::FileSystemAccessController> accessController;
    // Stores the home folder's grant after a drop (and refreshes the cached flag).
    std::function<void()> saveHomeGrant;
    std::shared_ptr<platform::DesktopNotifier> notifier;
    std::function<bool()> isApplicationActive;
    std::function<void()> quit;
    std::string homeFolder;
    // The preview window; closed before every scan. May be null.
    std::shared_ptr<class PreviewWindowController> previewWindow;
    // Opens an http, https or mailto address outside the application.
    std::function<void(const QUrl&)> openUrl;
    // The build's help page and support address; without them the Help and
    // Contact Us items are hidden.
    QUrl helpUrl;
    QString supportAddress;
};

// The coordinator: builds the main window and its parts, starts the first
// scan, follows the scan states the model reports and decides what the
// right-hand area shows (access request, scanning screen, a category's page,
// More Apps); builds each category's page on demand through the page table
// (ShellPresenterFactory) and keeps it, by category, until the next change of
// scan state; answers the main menu, the sidebar, the grant screen and the
// model's questions with alerts. Main thread: the shell gateway relays the
// model's calls to the main queue (MainThreadScanDelegate) and holds the
// coordinator weakly. Made with create().
class AppWorkflow final : public model::ScanProcessDelegate,
                          public AppContentGroupsPresenterListener,
                          public GrantAccessViewControllerDelegate,
                          public MenuItemsValidateProtocol,
                          public FullRemoveActionListener,
                          public std::enable_shared_from_this<AppWorkflow> {
    struct Token {};

public:
    static std::shared_ptr<AppWorkflow> create(AppWorkflowEnvironment environment);
    AppWorkflow(Token, AppWorkflowEnvironment environment);
    ~AppWorkflow() override;

    QWidget* mainWindow() const;
    MainWindowPresenterImpl& mainWindowPresenter() const { return *m_mainWindowPresenter; }
    MainWindowContentPresenterImpl& mainWindowContentPresenter() const { return *m_mainWindowContentPresenter; }
    LeftColumnPresenterImpl& leftColumnPresenter() const;
    MainMenuResponderObject& responder() const { return *m_responder; }
    ScanningStatePresenterImpl& scanningPresenter() const { return *m_scanningPresenter; }
    GrantAccessPresenterImpl& grantAccessPresenter() const { return *m_grantAccessPresenter; }
    AppNameWithContentPresenterImpl& contentStatePresenter() const { return *m_contentStatePresenter; }
    const model::ScanProgressState& currentState() const { return m_currentState; }
    // The page shown in the right-hand area now.
    CategoryMainContentPresenter* shownContent() const;
    AppCategoryGroupType currentTab() const;

    void moveResponderToLeftPresenter();
    // Opens the settings window (made on first use, then kept) and brings it
    // to the front: on `tab` when one is named, else on the tab shown last
    // (General the first time); then hands the tab `action`. Nothing without
    // a settings model. Until the stored scan folders are resolved the
    // window waits for them, then opens.
    void openSettings(std::optional<SettingsTab> tab = std::nullopt,
                      std::optional<OpenSettingsAction> action = std::nullopt);
    // Null until the settings were first opened.
    SettingsPresenterImpl* settingsPresenter() const { return m_settingsPresenter.get(); }
    WindowContainerPresenterImpl* settingsWindow() const { return m_settingsWindow.get(); }
    // Null until About was first shown.
    AboutWC* aboutWindow() const;
    // The application is about to quit: staged settings become the applied ones.
    void applicationWillTerminate();
    void startScan();
    void stopScan();
    void updateContent(std::function<void()> completion = {});
    void resetGeneratedPresenters();
    void selectCategoryWithContent();
    void setSelectionOption(model::SelectionFilterOption option);
    void showAll() { setSelectionOption(model::SelectionFilterOption::all); }
    void showSelected() { setSelectionOption(model::SelectionFilterOption::selected); }
    // Told on the main queue each time the work after a finished scan has run
    // (figures shown, bottom bar updated, notification decided).
    void setScanFinishedObserver(std::function<void()> observer) { m_scanFinishedObserver = std::move(observer); }
    // Every item of the category was removed: its page becomes the empty state.
    void allItemsRemoved(model::DisplayElement element) override;

    // model::ScanProcessDelegate (main thread, through the gateway's relay)
    void scanProgressDidChange(const model::ScanProgressState& state) override;
    void scanWillStart(model::AppModel& model, const std::vector<std::string>& folders) override;
    void askToSkipFolder(model::PathNoAccessType type, const std::string& path,
                         std::function<void(bool skip)> completion) override;
    bool askToSkipFolders(const std::vector<model::PathNoAccessItem>& items,
                          std::function<void(bool skip)> completion) override;
    void scanCannotStart(model::ScanCanceledReason reason, std::function<void()> completion) override;

    // AppContentGroupsPresenterListener
    void categoryItemSelected(const AppCategoryGroupType& type) override;
    void moveFocusFromCategories(ResponderAction action) override;
    // GrantAccessViewControllerDelegate
    void accessGranted() override;
    // MenuItemsValidateProtocol
    bool validateAction(MainMenuActionType code) override;
    std::optional<bool> visibilityForAction(MainMenuActionType code) override;
    QString titleForAction(MainMenuActionType code) override;
    void performAction(MainMenuActionType code) override;
    std::optional<model::SelectionFilterOption> currentSelectionOption() override;

    // Shows an alert on the main window; without one, answers -1 (a refusal) at once.
    void showAlert(platform::AlertContent alert, std::function<void(int buttonIndex)> answer);

private:
    // The skip question about folders that cannot be scanned, with a way to the folder list.
    void showSkipFoldersAlert(platform::AlertContent alert, const std::string& firstPath,
                              std::function<void(bool skip)> completion);
    void start();
    void scanStateChanged(const model::ScanProgressState& state);
    void show(CategoryMainContentPresenter& page);
    void runCompletion(const std::function<void()>& completion);
    // The current tab's category page when it is what the area shows for the
    // tab (not while an empty state stands in for it); else null.
    std::shared_ptr<CategoryPage> pageForCurrentTab() const;
    std::shared_ptr<LayoutForGroupListPresenter> sharedLayout(CategoryPageLayout layout) const;
    void showRestrictedFoldersAlert(const std::vector<std::string>& paths);
    bool hasAttachedSheet() const;
    void settingsChanged();
    // openSettings once the scan folders are resolved.
    void showSettings(std::optional<SettingsTab> tab, std::optional<OpenSettingsAction> action);

    AppWorkflowEnvironment m_environment;
    std::unique_ptr<MainWindowPresenterImpl> m_mainWindowPresenter;
    std::unique_ptr<MainWindowContentPresenterImpl> m_mainWindowContentPresenter;
    std::unique_ptr<AppNameWithContentPresenterImpl> m_contentStatePresenter;
    std::unique_ptr<ScanningStatePresenterImpl> m_scanningPresenter;
    std::unique_ptr<GrantAccessPresenterImpl> m_grantAccessPresenter;
    std::shared_ptr<CategoryMainContentPresenter> m_moreAppsPresenter;
    // The page frames shared by the pages of single files and by the grouped
    // pages; handed to a page each time it is shown. May be null.
    std::shared_ptr<LayoutForGroupListPresenter> m_singleFileCategoryContentLayout;
    std::shared_ptr<LayoutForGroupListPresenter> m_groupCategoryContentLayout;
    std::unique_ptr<UserNotificationsManager> m_notifications;
    MainMenuResponderObject* m_responder = nullptr;
    model::ScanProgressState m_currentState = model::ScanProgressState::initial();
    // What the area shows for a category: its page, or the empty state that
    // stands in for it (`page` null then).
    struct BuiltPage {
        std::shared_ptr<CategoryMainContentPresenter> shown;
        std::shared_ptr<CategoryPage> page;
    };
    // Categories whose page was asked for since the last reset: being built, or built.
    std::set<model::DisplayElement> m_couldRequestPresenterGeneration;
    std::map<model::DisplayElement, BuiltPage> m_generatedGroupPresenters;
    // Completions of updateContent calls that arrived while their tab's page
    // was being built; run as soon as a call shows a page, dropped when the
    // scan state changes.
    std::vector<std::function<void()>> m_parkedCompletions;
    std::function<void()> m_scanFinishedObserver;
    // The settings window, made on first use; goes before the main window it belongs to.
    class SettingsListener;
    std::shared_ptr<SettingsListener> m_settingsListener;
    std::unique_ptr<SettingsPresenterImpl> m_settingsPresenter;
    std::unique_ptr<WindowContainerPresenterImpl> m_settingsWindow;
    // A child of the main window, which deletes it.
    QPointer<AboutWC> m_aboutWindow;
};

}  // namespace tdl::ui
