// The settings window: opened by the coordinator, its four tabs over a real
// settings model in memory, with a folder panel, folder facts and alerts the
// test answers.

#include "foundation/ManualExecutor.h"
#include "model/settings/SettingsModelImpl.h"
#include "removal/FakeRemovalFileSystem.h"
#include "support/FixedMountTable.h"
#include "support/FixedUserFolders.h"
#include "support/TempDir.h"
#include "ui/shell/LeftColumnPresenterImpl.h"
#include "ui/shell/MainMenuResponderObject.h"
#include "ui/shell/WindowContainerPresenterImpl.h"
#include "ui/shell/settings/AdvancedSettingsViewController.h"
#include "ui/shell/settings/DownloadsSettingsController.h"
#include "ui/shell/settings/ScanListViewController.h"
#include "ui/shell/settings/ScanPathListView.h"
#include "ui/shell/settings/ScanSettingsController.h"
#include "ui/shell/settings/SettingsPresenterImpl.h"
#include "ui/shell/settings/SettingsViewController.h"
#include "ui/views/toolbar/ToolbarView.h"

#include "ui/shell/MainWindowController.h"
#include "ui/shell/MainWindowPresenterImpl.h"
#include "ui/shell/ShellFixture.h"
#include "ui/support/Screenshots.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using namespace tdl;
using namespace tdl::uitest;
using model::DisplayElement;
using ui::SettingsTab;

namespace {

// Stands in for the folder panel: beginSheet() keeps the request and its completion, and the test
// answers later through choose(). Until then the panel counts as still open, which lets a test try
// to open a second one.
class FakeFolderPicker final : public platform::FolderPicker {
public:
    std::vector<platform::FolderPickerRequest> requests;
    std::function<void(platform::ModalResponse, std::vector<std::string>)> pending;
    void beginSheet(platform::WindowRef, platform::FolderPickerRequest request,
                    std::function<void(platform::ModalResponse, std::vector<std::string>)> completion) override
    {
        requests.push_back(std::move(request));
        pending = std::move(completion);
    }
    void choose(std::vector<std::string> paths)
    {
        // The completion is moved out and pending cleared before the call, so a completion that
        // opens another panel can store its own without it being wiped afterwards. Calling
        // choose() with no open panel would invoke an empty function, which throws.
        auto completion = std::move(pending);
        pending = nullptr;
        completion(platform::ModalResponse::ok, std::move(paths));
    }
};

// Every path can be read except those in `unreadable`.
class FakeFolderAccess final : public platform::FolderAccessProbe {
public:
    std::set<std::string> unreadable;
    bool exists(const std::string&) const override { return true; }
    bool hasAccessMode(const std::string& path, platform::AccessMode) const override { return !unreadable.count(path); }
    // No folder has an identity here, so folders can be told apart only by their paths.
    std::optional<platform::FolderIdentity> identify(const std::string&) const override { return std::nullopt; }
    bool isDirectoryOwnedByUser(const std::string&) const override { return true; }
};

// A coordinator over a real settings model whose home is a temporary folder
// with a few folders in it; "/net" is an NFS mount.
struct SettingsFixture : ShellFixture {
    // The order matters: home must exist before the paths are generated from it, and the settings
    // model and services must be in place before the workflow is created.
    SettingsFixture()
    {
        home = temp.folder("home");
        temp.folder("home/Downloads");
        photos = temp.folder("home/Photos");
        music = temp.folder("external/Music");
        films = temp.folder("external/Films");
        paths = std::make_shared<platform::PathsGenerator>(testsupport::FixedUserFolders(home));
        model->settingsModelValue = makeSettings();
        factory->settingsServices = {picker, alerts, folderAccess, mounts, fileSystem, home};
        // The coordinator listens to the settings from its start.
        workflow = ui::AppWorkflow::create(environment(home));
        settle();
    }
    // Also called in the middle of tests to build a second model, which knows nothing of the first
    // one's memory. What it returns is therefore what a restart would read back.
    std::shared_ptr<model::SettingsModelImpl> makeSettings()
    {
        return model::SettingsModelImpl::create(accessController, queue, paths, [](const std::string&) {});
    }
    model::SettingsModel& settings() const { return *model->settingsModelValue; }
    // Dereferences the presenter, which is null until the settings have been opened once;
    // window(), tab() and hintShown() all need that first.
    ui::SettingsPresenterImpl& window() const { return *workflow->settingsPresenter(); }
    // Gives null both for a tab not made yet and for one whose controller is of another type,
    // because dynamic_cast passes a null pointer through.
    template <class Controller> Controller* tab(SettingsTab which) const
    {
        auto* presenter = dynamic_cast<ui::SettingsTabPresenterFor<Controller>*>(window().tabPresenter(which));
        return presenter ? presenter->controller() : nullptr;
    }
    ui::ScanListViewController* general() const { return tab<ui::ScanListViewController>(SettingsTab::general); }
    // isHidden() reports the label's own state. isVisible() would also be false whenever the
    // dialog or its tab is not on screen.
    bool hintShown() const { return !window().viewController()->applyHintLabel()->isHidden(); }
    // The rows as the list widget shows them, top to bottom, so comparisons check order as well as
    // content.
    std::vector<std::string> listed(ui::ScanPathListView* view) const
    {
        std::vector<std::string> rows;
        for (int row = 0; row < view->list()->count(); ++row)
            rows.push_back(view->list()->item(row)->text().toStdString());
        return rows;
    }

    // These members are initialised before the constructor's body runs, so the body can already
    // create folders in temp and hand out the fakes declared further down.
    testsupport::TempDir temp;
    std::string home, photos, music, films;
    std::shared_ptr<platform::PathsGenerator> paths;
    std::shared_ptr<testsupport::FakeAccessController> accessController =
        std::make_shared<testsupport::FakeAccessController>();
    std::shared_ptr<FakeFolderPicker> picker = std::make_shared<FakeFolderPicker>();
    std::shared_ptr<FakeFolderAccess> folderAccess = std::make_shared<FakeFolderAccess>();
    std::shared_ptr<removal::test::FakeRemovalFileSystem> fileSystem =
        std::make_shared<removal::test::FakeRemovalFileSystem>();
    // "/net/share" falls under the nfs4 entry and counts as remote, while the temporary folders
    // fall under "/" and count as local.
    std::shared_ptr<platform::FixedMountTable> mounts =
        std::make_shared<platform::FixedMountTable>(std::vector<platform::MountEntry>{
            platform::FixedMountTable::entry("/", "ext4"), platform::FixedMountTable::entry("/net", "nfs4")});
};

TEST(SettingsWindow, OpensOnGeneralKeepsTheLastTabAndMakesEachTabOnce)
{
    SettingsFixture f;
    // The window is made on demand: starting the application alone creates no settings presenter.
    EXPECT_EQ(f.workflow->settingsPresenter(), nullptr);
    auto* preferences = f.workflow->responder().actionFor(ui::MainMenuActionType::preferences);
    ASSERT_NE(preferences, nullptr);
    EXPECT_EQ(preferences->shortcut(), QKeySequence(QStringLiteral("Ctrl+,")));
    // Validation sets the enabled state, and triggering a disabled QAction does nothing, so it
    // comes first.
    f.workflow->responder().validate(preferences);
    ASSERT_TRUE(preferences->isEnabled());
    preferences->trigger();
    QDialog* dialog = f.workflow->settingsWindow()->window();
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Preferences"));
    EXPECT_EQ(dialog->minimumSize(), QSize(450, 500));
    EXPECT_EQ(dialog->maximumSize(), QSize(450, 500));
    EXPECT_EQ(f.window().shownTab(), SettingsTab::general);
    auto* toolbar = f.window().viewController()->toolbarView();
    EXPECT_EQ(toolbar->selectedButton(), toolbar->buttons()[0]);

    // A click on the Categories button, then closed and opened again: still Categories.
    QTest::mouseClick(toolbar->buttons()[1], Qt::LeftButton);
    EXPECT_EQ(f.window().shownTab(), SettingsTab::categories);
    // Rejecting a dialog hides it; the same pointer is used again below and is expected to be the
    // window that reopens.
    dialog->reject();
    EXPECT_FALSE(dialog->isVisible());
    f.workflow->openSettings();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(f.window().shownTab(), SettingsTab::categories);
    f.workflow->openSettings(SettingsTab::categories);
    f.workflow->openSettings(SettingsTab::categories);
    // General and Categories, the two tabs visited. The repeated requests for Categories added
    // none.
    EXPECT_EQ(f.window().madeTabsCount(), 2U);
    EXPECT_EQ(f.factory->settingsPresenters, 1);
    EXPECT_EQ(f.workflow->settingsWindow()->window(), dialog);
    // Asking for a tab's presenter does not make the tab; one never opened stays null.
    EXPECT_EQ(f.window().tabPresenter(SettingsTab::advanced), nullptr);
}

// At start the stored scan folders may still be being resolved: the main
// window is up meanwhile, and Preferences chosen then opens once they are in,
// listing the resolved folders (never a list still empty).
TEST(SettingsWindow, PreferencesChosenBeforeTheFoldersAreResolvedOpensOnceTheyAre)
{
    // The fixture has already started a workflow over an ordinary model. The stored list, the
    // model and the workflow are replaced below in that order, so the new model finds the folders
    // and the new workflow listens to the new model.
    SettingsFixture f;
    std::filesystem::create_directory_symlink(f.photos, f.temp.pathOf("photos-link"));
    f.defaults->setObject(
        "pathsSaveKey",
        foundation::StoredValue(foundation::StoredArray{foundation::StoredValue(f.temp.pathOf("photos-link")),
                                                        foundation::StoredValue(f.music)}));
    // A queue of its own for resolving folders: settle() does not run it, so the test decides when
    // the folders are ready.
    auto resolution = std::make_shared<foundation::ManualExecutor>();
    f.model->settingsModelValue =
        model::SettingsModelImpl::create(f.accessController, f.queue, f.paths, {}, {}, resolution);
    f.workflow = ui::AppWorkflow::create(f.environment(f.home));
    f.settle();
    EXPECT_TRUE(f.workflow->mainWindow()->isVisible());
    auto* preferences = f.workflow->responder().actionFor(ui::MainMenuActionType::preferences);
    ASSERT_NE(preferences, nullptr);
    preferences->trigger();
    f.settle();
    // The choice of Preferences is remembered but no window is made yet.
    EXPECT_EQ(f.workflow->settingsWindow(), nullptr);

    resolution->runUntilIdle();
    f.settle();
    ASSERT_NE(f.workflow->settingsWindow(), nullptr);
    EXPECT_TRUE(f.workflow->settingsWindow()->window()->isVisible());
    // The stored link is listed as the folder it points to, and the stored order is kept.
    EXPECT_EQ(f.listed(f.general()->listView()), (std::vector<std::string>{f.photos, f.music}));
}

// Close, and Esc, take the settings window down and leave the main window open.
TEST(SettingsWindow, CloseAndEscHideItAndNothingElse)
{
    SettingsFixture f;
    f.workflow->openSettings();
    QDialog* dialog = f.workflow->settingsWindow()->window();
    // The close action is given no window, so the dialog is made the active one before it is
    // triggered.
    QApplication::setActiveWindow(dialog);
    f.workflow->responder().closeAction_triggered();
    EXPECT_FALSE(dialog->isVisible());
    f.workflow->openSettings();
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(f.workflow->mainWindowPresenter().window()->isVisible());
    // Closing the settings must not count as quitting the application.
    EXPECT_EQ(f.quitCount, 0);
}

TEST(SettingsWindow, OpenPreferencesInTheAlertsOpensTheirTab)
{
    using model::ScanCanceledReason;
    const std::pair<ScanCanceledReason, SettingsTab> cases[] = {
        {ScanCanceledReason::noSelectedCategories, SettingsTab::categories},
        {ScanCanceledReason::noDirectoriesForScan, SettingsTab::general},
        {ScanCanceledReason::noAccessibleFolders, SettingsTab::general},
    };
    for (const auto& [reason, tab] : cases) {
        SettingsFixture f;
        // Starts on a tab none of the cases expects. Were it General, two of the three cases would
        // pass even if the button did nothing.
        f.workflow->openSettings(SettingsTab::advanced);
        int completed = 0;
        f.workflow->scanCannotStart(reason, [&] { ++completed; });
        ASSERT_EQ(f.alerts->shown.size(), 1U);
        EXPECT_EQ(f.alerts->shown[0].alert.buttons, (std::vector<std::string>{"Open Preferences", "Cancel"}));
        // The argument is the index of the button pressed: 0 is "Open Preferences", 1 is "Cancel".
        f.alerts->shown[0].completion(0);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(f.window().shownTab(), tab);
    }
    // The restricted-folders alert opens the folders tab with the folder chosen.
    SettingsFixture f;
    // Added straight to the model, which accepts a folder inside the listed home; the folders tab
    // would ignore it. The list is now home in row 0 and photos in row 1.
    f.settings().addScanPath(f.photos);
    f.report(progress(0.5F));
    f.report(model::ScanProgressState::finished());
    ASSERT_FALSE(f.model->restrictedRequests.empty());
    // The workflow asks the model for restricted folders when a scan finishes; the test answers
    // with one, and that leads to the alert.
    f.model->restrictedRequests.front()({f.photos});
    f.settle();
    ASSERT_EQ(f.alerts->shown.size(), 1U);
    f.alerts->shown[0].completion(1);
    // A null presenter shows that no settings window was ever made, not just that none is visible.
    EXPECT_EQ(f.workflow->settingsPresenter(), nullptr) << "Cancel opened the settings";
    f.workflow->startScan();
    f.report(progress(0.5F));
    f.report(model::ScanProgressState::finished());
    // The trailing slash is deliberate: the folder must still be matched to its row, where it is
    // listed without one.
    f.model->restrictedRequests.back()({f.photos + "/"});
    f.settle();
    ASSERT_EQ(f.alerts->shown.size(), 2U);
    f.alerts->shown.back().completion(0);
    ASSERT_NE(f.general(), nullptr);
    // Row 1 is photos, after home in row 0.
    EXPECT_EQ(f.general()->listView()->selectedRows(), std::vector<std::size_t>{1});
    EXPECT_TRUE(f.general()->listView()->removeButton()->isEnabled());
}

// The question about folders that cannot be scanned leads to the folder
// list with the first of them chosen, and the scan does not go on.
TEST(SettingsWindow, TheSkipFoldersQuestionOpensTheFolderListOnTheFirstFolder)
{
    // Run with one unreachable folder and with two, as the question may offer different buttons;
    // the code below therefore takes the last button instead of a fixed index.
    for (const bool several : {false, true}) {
        SettingsFixture f;
        f.settings().addScanPath(f.photos);
        std::vector<model::PathNoAccessItem> items{{model::PathNoAccessType::noExist, f.photos}};
        if (several)
            items.push_back({model::PathNoAccessType::noAccess, f.music});
        std::optional<bool> skip;
        f.workflow->askToSkipFolders(items, [&](bool answer) { skip = answer; });
        f.settle();
        ASSERT_EQ(f.alerts->shown.size(), 1U);
        ASSERT_EQ(f.alerts->shown[0].alert.buttons.back(), "Open Preferences");
        f.alerts->shown[0].completion(static_cast<int>(f.alerts->shown[0].alert.buttons.size()) - 1);
        // Going to the preferences answers the question with a refusal. Without an answer skip
        // would be empty and the check would fail.
        EXPECT_EQ(skip, false);
        ASSERT_NE(f.general(), nullptr);
        EXPECT_EQ(f.window().shownTab(), SettingsTab::general);
        // photos is the only one of the two folders that is in the list; music was never added to
        // it.
        EXPECT_EQ(f.general()->listView()->selectedRows().size(), 1U);
    }
}

// Needs no window or fixture, since foldersToAdd() is a static function of the listed and the
// chosen folders.
TEST(SettingsWindow, FoldersToAddAreCanonicalNewAndNotNested)
{
    testsupport::TempDir temp;
    const auto a = temp.folder("a");
    const auto inside = temp.folder("a/inside");
    const auto b = temp.folder("b");
    const auto c = temp.folder("c");
    std::filesystem::create_directory_symlink(b, temp.pathOf("link-to-b"));
    // What the user picked, and what should be left of it when only a is listed.
    struct Case {
        std::vector<std::string> chosen;
        std::vector<std::string> added;
    };
    // Paths are resolved before they are compared. For example b and link-to-b together give one
    // b, c and b/../c give one c, and "relative/b" is dropped while c beside it is kept.
    const Case cases[] = {
        {{b}, {b}},
        {{a}, {}},                          // listed
        {{a + "/"}, {}},                    // another spelling
        {{inside}, {}},                     // inside a listed folder
        {{temp.pathOf("link-to-b")}, {b}},  // a link: its folder
        {{b, temp.pathOf("link-to-b")}, {b}},
        {{"relative/b", c}, {c}},
        {{c, b + "/../c"}, {c}},
    };
    for (const auto& [chosen, added] : cases)
        EXPECT_EQ(ui::ScanListViewController::foldersToAdd({a}, chosen), added) << chosen.front();
}

TEST(SettingsWindow, TheFoldersTabAddsRefusesAndRemoves)
{
    SettingsFixture f;
    f.workflow->openSettings();
    auto* general = f.general();
    ASSERT_NE(general, nullptr);
    // With nothing stored, the list starts with the home folder alone.
    EXPECT_EQ(f.listed(general->listView()), std::vector<std::string>{f.home});
    EXPECT_FALSE(f.hintShown());
    auto* rowItem = general->listView()->list()->item(0);
    EXPECT_EQ(general->listView()->list()->textElideMode(), Qt::ElideMiddle);
    EXPECT_TRUE(rowItem->toolTip().contains(QString::fromStdString(f.home)));

    // A listed folder and one inside it are ignored; nothing changed, no hint.
    QTest::mouseClick(general->listView()->addButton(), Qt::LeftButton);
    ASSERT_EQ(f.picker->requests.size(), 1U);
    EXPECT_TRUE(f.picker->requests[0].allowsMultipleSelection);
    EXPECT_EQ(f.picker->requests[0].startFolder, f.home);
    // The first panel is still unanswered, so this call must be ignored; the request count stays
    // at 1.
    general->addPathAction();
    EXPECT_EQ(f.picker->requests.size(), 1U) << "a second panel while one is up";
    // home with a slash is the listed folder spelt differently, and photos lies inside home, so
    // nothing is left to add.
    f.picker->choose({f.home + "/", f.photos});
    f.settle();
    EXPECT_EQ(f.listed(general->listView()), std::vector<std::string>{f.home});
    EXPECT_FALSE(f.hintShown());

    // An unreadable folder is refused with its warning; the others go on once it is read.
    f.folderAccess->unreadable.insert(f.films);
    general->addPathAction();
    // music is readable and films is not, so the choice splits: a warning for films first, and
    // music only after it is answered.
    f.picker->choose({f.music, f.films});
    ASSERT_EQ(f.alerts->shown.size(), 1U);
    EXPECT_EQ(f.alerts->shown[0].alert.messageText, "Cannot add the folder");
    EXPECT_NE(f.alerts->shown[0].alert.informativeText.find(f.films), std::string::npos);
    // Nothing is added while the warning is up, not even the readable folder.
    EXPECT_EQ(f.listed(general->listView()), std::vector<std::string>{f.home});
    f.alerts->shown[0].completion(0);
    f.settle();
    EXPECT_EQ(f.listed(general->listView()), (std::vector<std::string>{f.home, f.music}));
    EXPECT_TRUE(f.hintShown());
    EXPECT_TRUE(f.workflow->leftColumnPresenter().isRescanNeededShown());

    // Two rows removed at once; an empty list says what the next start scans.
    general->listView()->list()->selectAll();
    // The Delete key in the list acts on every selected row, here home and music.
    QTest::keyClick(general->listView()->list(), Qt::Key_Delete);
    EXPECT_TRUE(f.settings().scanDirectoriesPaths().empty());
    EXPECT_TRUE(general->listView()->showsEmptyText());
    EXPECT_NE(general->listView()->emptyLabel()->text().indexOf(QString::fromStdString(f.home)), -1);
    EXPECT_FALSE(general->listView()->removeButton()->isEnabled());
    // The emptied list holds only for this session: a model made afresh falls back to home, which
    // is the folder the empty text names.
    EXPECT_EQ(f.makeSettings()->scanDirectoriesPaths(), std::vector<std::string>{f.home});

    // The next scan begins: the hints go.
    static_cast<model::SettingsModelImpl&>(f.settings()).applyChanges();
    // The hints are updated through queued work, so the queue has to be run before they are
    // checked.
    f.settle();
    EXPECT_FALSE(f.hintShown());
    EXPECT_FALSE(f.workflow->leftColumnPresenter().isRescanNeededShown());
}

// Folders on a read-only or a network volume: one warning, the whole choice
// added or none of it.
TEST(SettingsWindow, AReadOnlyOrRemoteFolderIsAddedOnlyWithTheWholeChoice)
{
    // One row per kind of volume and answer. The ordinary folder music is always chosen along with
    // the odd one, to show that it shares its fate.
    struct Case {
        bool readOnly;  // else on the network
        int answer;
        bool added;
    };
    // 0 presses "Add Folder to Scan" and 1 presses "Cancel". -1 is the index of no button and must
    // count as a refusal too.
    const Case cases[] = {{true, 0, true}, {true, 1, false}, {false, 0, true}, {false, -1, false}};
    for (const Case& c : cases) {
        SettingsFixture f;
        // Never created on disk: the fake access probe says every folder exists, and the mount
        // table makes it remote.
        std::string odd = "/net/share";
        if (c.readOnly) {
            odd = f.films;
            f.fileSystem->add(odd, true);
            f.fileSystem->add(f.temp.pathOf("external"), true);
            // Places films on a volume rooted at its parent folder; this entry is what brings up
            // the read-only wording instead of the network one.
            f.fileSystem->volumes[odd] = {f.temp.pathOf("external"), true};
        }
        f.workflow->openSettings();
        f.general()->addPathAction();
        f.picker->choose({f.music, odd});
        ASSERT_EQ(f.alerts->shown.size(), 1U);
        EXPECT_EQ(f.alerts->shown[0].alert.buttons, (std::vector<std::string>{"Add Folder to Scan", "Cancel"}));
        EXPECT_NE(f.alerts->shown[0].alert.messageText.find(c.readOnly ? "Read Only" : "network"), std::string::npos);
        f.alerts->shown[0].completion(c.answer);
        // A yes gives home, music and the odd folder in the order chosen; anything else leaves
        // home alone, without music.
        const auto expected =
            c.added ? std::vector<std::string>{f.home, f.music, odd} : std::vector<std::string>{f.home};
        EXPECT_EQ(f.settings().scanDirectoriesPaths(), expected) << c.readOnly << c.answer;
        // Either answer ends the adding, so the next press of the add button can open a panel
        // again.
        EXPECT_FALSE(f.general()->isAdding());
    }
}

TEST(SettingsWindow, CategoriesAreStagedReadBackAfterARestartAndAppliedAtQuit)
{
    SettingsFixture f;
    f.workflow->openSettings(SettingsTab::categories);
    auto* categories = f.tab<ui::ScanSettingsController>(SettingsTab::categories);
    ASSERT_NE(categories, nullptr);
    // Every category is on until the user changes it.
    for (DisplayElement element : model::allDisplayElements)
        EXPECT_TRUE(categories->checkBox(element)->isChecked());
    QTest::keyClick(categories->checkBox(DisplayElement::screenshots), Qt::Key_Space);
    // The second argument picks the value: false reads the staged choice, true the one applied for
    // scans. After the key press they differ, off and on.
    EXPECT_FALSE(f.settings().isCategoryEnabled(DisplayElement::screenshots, false));
    EXPECT_TRUE(f.settings().isCategoryEnabled(DisplayElement::screenshots, true));
    f.settle();
    EXPECT_TRUE(f.hintShown());

    // Shown again after a switch of tabs, and by a model made anew.
    f.workflow->openSettings(SettingsTab::general);
    f.workflow->openSettings(SettingsTab::categories);
    EXPECT_FALSE(categories->checkBox(DisplayElement::screenshots)->isChecked());
    // The staged choice is already stored before it is applied, so a restart does not lose it.
    EXPECT_FALSE(f.makeSettings()->isCategoryEnabled(DisplayElement::screenshots, false));

    // Quitting through the main window applies the staged switch.
    f.workflow->mainWindowPresenter().window()->close();
    // Closing the main window quits, unlike closing the settings; from here on the applied value
    // is off as well.
    EXPECT_EQ(f.quitCount, 1);
    EXPECT_FALSE(f.settings().isCategoryEnabled(DisplayElement::screenshots, true));
    EXPECT_FALSE(f.makeSettings()->isCategoryEnabled(DisplayElement::screenshots, true));
}

TEST(SettingsWindow, AnEmptiedDownloadsListStaysEmpty)
{
    SettingsFixture f;
    f.workflow->openSettings(SettingsTab::downloads);
    auto* downloads = f.tab<ui::DownloadsSettingsController>(SettingsTab::downloads);
    ASSERT_NE(downloads, nullptr);
    EXPECT_EQ(f.listed(downloads->listView()), std::vector<std::string>{f.home + "/Downloads"});
    downloads->addPathAction();
    // Downloads is already listed and is dropped without a warning; only music is new.
    f.picker->choose({f.home + "/Downloads", f.music});
    EXPECT_TRUE(f.alerts->shown.empty());
    EXPECT_EQ(f.listed(downloads->listView()), (std::vector<std::string>{f.home + "/Downloads", f.music}));
    downloads->listView()->list()->selectAll();
    QTest::mouseClick(downloads->listView()->removeButton(), Qt::LeftButton);
    EXPECT_TRUE(downloads->listView()->showsEmptyText());
    // Unlike the scan folders, which fall back to home, an empty downloads list is kept as the
    // user's choice by a new model.
    EXPECT_TRUE(f.makeSettings()->downloadDirectoriesPaths().empty());
}

TEST(SettingsWindow, TheSizeFloorOptionsAndTheReset)
{
    SettingsFixture f;
    // Plays the part of a warning the user has silenced earlier; the reset should remove the key,
    // not just set it to false.
    f.defaults->setObject("SelectAllAwarenessDuplicates", foundation::StoredValue(true));
    f.workflow->openSettings(SettingsTab::advanced);
    auto* advanced = f.tab<ui::AdvancedSettingsViewController>(SettingsTab::advanced);
    ASSERT_NE(advanced, nullptr);
    EXPECT_TRUE(advanced->skipSmallDuplicatesButton()->isChecked());
    EXPECT_FALSE(advanced->checkAllFilesButton()->isChecked());

    // Already at its default: a reset clears the silenced warnings and shows no hint.
    QTest::mouseClick(advanced->resetButton(), Qt::LeftButton);
    f.settle();
    EXPECT_FALSE(f.defaults->objectForKey("SelectAllAwarenessDuplicates"));
    EXPECT_FALSE(f.hintShown());

    // Space on a radio button that is already checked changes nothing, so no rescan should be
    // asked for.
    QTest::keyClick(advanced->skipSmallDuplicatesButton(), Qt::Key_Space);
    f.settle();
    EXPECT_FALSE(f.hintShown()) << "choosing the option already on";
    QTest::keyClick(advanced->checkAllFilesButton(), Qt::Key_Space);
    f.settle();
    // Checking all files is stored as a floor of 0 bytes, so no duplicate is too small.
    EXPECT_EQ(f.settings().minDuplicateFilesSize(), 0);
    EXPECT_FALSE(advanced->skipSmallDuplicatesButton()->isChecked());
    EXPECT_TRUE(f.hintShown());

    // The reset puts back what the tabs made so far show, and no more tabs are made.
    f.workflow->openSettings(SettingsTab::general);
    // These two calls turn the list from home into music alone, so the reset has something to undo
    // in a tab that is not the one shown.
    f.settings().addScanPath(f.music);
    f.settings().removeScanPath(f.home);
    f.workflow->openSettings(SettingsTab::advanced);
    QTest::mouseClick(advanced->resetButton(), Qt::LeftButton);
    EXPECT_TRUE(advanced->skipSmallDuplicatesButton()->isChecked());
    EXPECT_EQ(f.listed(f.general()->listView()), std::vector<std::string>{f.home});
    // Only General and Advanced were opened; resetting the settings of the other two must not make
    // their tabs.
    EXPECT_EQ(f.window().madeTabsCount(), 2U);
}

}  // namespace

namespace {

// Needs the settings to have been opened. Pending events are handled first so that layout and
// painting are up to date in the picture.
void renderSettings(SettingsFixture& f, const QString& name)
{
    QDialog* dialog = f.workflow->settingsWindow()->window();
    QApplication::processEvents();
    EXPECT_TRUE(saveScreenshot(*dialog, name));
}

TEST(SettingsScreenshots, EveryTabAndTheSidebarNote)
{
    SettingsFixture f;
    f.workflow->openSettings();
    renderSettings(f, QStringLiteral("settings-general"));
    f.settings().addScanPath(f.music);
    // Long enough to overflow the row in a window 450 wide, so the picture shows the middle of the
    // path elided.
    f.settings().addScanPath(f.temp.folder("external/A folder with a rather long name that does not fit/Photos 2024"));
    f.settle();
    // Opens the tab with music as the folder to choose, so the picture includes a selected row.
    f.workflow->openSettings(SettingsTab::general, ui::OpenSettingsAction{f.music});
    renderSettings(f, QStringLiteral("settings-general-changed"));
    for (const auto& path : f.settings().scanDirectoriesPaths())
        f.settings().removeScanPath(path);
    // The folders were removed through the model, not the list's own button; the reload brings the
    // rows in line before the picture.
    f.general()->reload();
    renderSettings(f, QStringLiteral("settings-general-empty"));
    f.workflow->openSettings(SettingsTab::categories);
    f.settings().setCategory(DisplayElement::screenshots, false);
    renderSettings(f, QStringLiteral("settings-categories"));
    f.workflow->openSettings(SettingsTab::downloads);
    renderSettings(f, QStringLiteral("settings-downloads"));
    f.workflow->openSettings(SettingsTab::advanced);
    renderSettings(f, QStringLiteral("settings-advanced"));

    // Gives the sidebar a size to show; a scan is then reported through to its end, so the window
    // is pictured with results.
    f.model->setSizes({{DisplayElement::biggestFiles, 12'600'000'000}});
    f.report(progress(0.9F));
    f.report(model::ScanProgressState::finished());
    f.answerAll();
    // Changed only after the scan has finished, so the results are out of date and the sidebar
    // shows its rescan note.
    f.settings().setMinDuplicateFilesSize(0);
    f.settle();
    auto* window = f.workflow->mainWindowPresenter().window();
    // The width alone names the file, giving shell-rescan-needed-1100 and shell-rescan-needed-960,
    // so a size added here needs a width of its own.
    for (const QSize size : {QSize(1100, 720), QSize(960, 640)}) {
        window->resize(size);
        QApplication::processEvents();
        EXPECT_TRUE(saveScreenshot(*window, QStringLiteral("shell-rescan-needed-%1").arg(size.width())));
    }
}

}  // namespace
