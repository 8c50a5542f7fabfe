/*
 * Checks the menu actions, sheets and alerts of the shell by driving its workflow and reading back
 * what the user would see. Nearly all tests build a ShellFixture, feed it scan states with
 * report(), then inspect menu actions, the counters of its model, or the alerts it recorded. A
 * recorded alert stays open until the test calls its completion with a button index, so the state
 * before and after the answer can both be checked. Order matters: a category change counts only
 * after afterSelectionDelay(), menu flags are refreshed by validate() or validateAll(), and alerts
 * are read after settle().
 */
#include "ui/shell/MainMenuResponderObject.h"

#include "ui/frame/SheetPresenter.h"
#include "ui/shell/AppContentGroupsModel.h"
#include "ui/shell/AppContentGroupsPresenterImpl.h"
#include "ui/shell/LeftColumnPresenterImpl.h"
#include "ui/shell/MainWindowController.h"
#include "ui/shell/MainWindowPresenterImpl.h"
#include "ui/shell/QtAlertPresenter.h"

#include "ui/shell/ShellFixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace tdl;
using namespace tdl::uitest;
using model::DisplayElement;
using model::ScanCanceledReason;
using model::ScanProgressState;
using ui::AppCategoryGroupType;
using Code = ui::MainMenuActionType;

namespace {

// A sheet whose dismissal the test allows or refuses, as the remove sheet
// refuses while its removal runs.
class TestSheet final : public ui::SheetPresenter {
public:
    // The label starts without a parent, so the sheet itself owns it until a container takes the
    // view in.
    TestSheet() : m_view(new QLabel(QStringLiteral("sheet"))) {}
    // The QPointer turns null if a parent widget has already destroyed the label, and deleting
    // null does nothing, so the view is never deleted twice.
    ~TestSheet() override { delete m_view.data(); }
    QWidget* view() const override { return m_view; }
    // Keeps the last container handed over, so a test can tell a sheet that was never attached or
    // was detached again (null) from one that is up.
    void setParentPresenter(ui::SheetContainerPresenter* container) override { parent = container; }
    void sheetDidAppear() override { ++appeared; }
    // Answers the flag as it is at the moment of asking, so a test can change its mind while the
    // sheet is already up.
    bool canDismissSheet() const override { return dismissable; }

    bool dismissable = true;
    int appeared = 0;
    ui::SheetContainerPresenter* parent = nullptr;

private:
    QPointer<QWidget> m_view;
};

QAction* item(ShellFixture& f, Code code)
{
    // Hands out the action without validating it: its enabled, checked and visible flags are those
    // of the last validation, or whatever the test forced on it.
    return f.workflow->responder().actionFor(code);
}

bool enabledAfterValidation(ShellFixture& f, Code code)
{
    // Validates just this one action first, because a QAction keeps its old enabled flag until
    // somebody sets it again.
    QAction* action = item(f, code);
    f.workflow->responder().validate(action);
    return action->isEnabled();
}

TEST(MainMenu, ValidationFollowsTheScanState)
{
    // Enabled and visible are separate expectations because they can differ: after a refused home
    // folder Start Over is visible but disabled, and after a finished scan Stop is allowed but
    // hidden.
    struct Case {
        const char* name;
        ScanProgressState state;
        bool startOverEnabled, startOverVisible, stopEnabled, stopVisible;
    };
    // While scanning, Stop takes the place of Start Over; from finished or canceled on it is the
    // reverse. Finishing is the state in between: Stop is still shown but can no longer be used.
    const Case cases[] = {
        {"busy", ScanProgressState::busy(), false, false, true, true},
        {"in progress", progress(0.3F), false, false, true, true},
        {"finishing", ScanProgressState::finishingScanProcess({0.9F, "x", std::nullopt}), false, false, false, true},
        {"finished", ScanProgressState::finished(), true, true, true, false},
        {"home refused", ScanProgressState::canceled(ScanCanceledReason::cantAccessUserHomeFolder), false, true, true,
         false},
        {"user canceled", ScanProgressState::canceled(ScanCanceledReason::userCanceled), true, true, true, false},
    };
    // A new fixture for each state, so that no flag set by the previous case can make the next one
    // pass.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShellFixture f;
        f.report(c.state);
        // A hidden item is never enabled (Qt's rule); the coordinator's answer is checked as well.
        EXPECT_EQ(f.workflow->validateAction(Code::startOver), c.startOverEnabled);
        // The action needs both answers. For "finished", Stop Scanning is allowed by the
        // coordinator (true) but not visible (false), so the action must read as disabled.
        EXPECT_EQ(enabledAfterValidation(f, Code::startOver), c.startOverEnabled && c.startOverVisible);
        EXPECT_EQ(item(f, Code::startOver)->isVisible(), c.startOverVisible);
        EXPECT_EQ(f.workflow->validateAction(Code::stopScanning), c.stopEnabled);
        EXPECT_EQ(enabledAfterValidation(f, Code::stopScanning), c.stopEnabled && c.stopVisible);
        EXPECT_EQ(item(f, Code::stopScanning)->isVisible(), c.stopVisible);
        EXPECT_FALSE(enabledAfterValidation(f, Code::preferences)) << "there is no settings window yet";
        EXPECT_TRUE(enabledAfterValidation(f, Code::about));
    }
}

TEST(MainMenu, AShortcutOfADisabledItemDoesNothing)
{
    ShellFixture f;
    f.report(progress(0.3F));
    // The menu was validated while idle, then a scan started: Ctrl+R must not rescan.
    item(f, Code::startOver)->setEnabled(true);
    // QAction ignores trigger() while it is disabled, which is why the item was forced on first:
    // the refusal has to come from the code behind the action.
    item(f, Code::startOver)->trigger();
    // The trigger must add nothing, so this 1 was already counted before it.
    EXPECT_EQ(f.model->rescanCount, 1);
    // The counterpart in the same running state: stopping is allowed, so this trigger does reach
    // the model.
    item(f, Code::stopScanning)->trigger();
    EXPECT_EQ(f.model->stopCount, 1);
}

TEST(MainMenu, AShortcutAnswersTheLiveStateWithoutItsMenuOpened)
{
    ShellFixture f;
    f.report(ScanProgressState::finished());
    f.answerAll();
    auto* window = f.workflow->mainWindowPresenter().window();
    // Qt delivers window shortcuts only to the active window, so the window is shown and activated
    // before any key is sent.
    window->show();
    QApplication::setActiveWindow(window);
    f.workflow->leftColumnPresenter().appContentGroupsPresenter().makeListFirstResponder();
    // Validated while a scan ran, then the state changed without a menu opening.
    item(f, Code::startOver)->setEnabled(false);
    // Taken after the set-up, so that the comparisons below count only what the key presses cause.
    const int before = f.model->rescanCount;
    // A disabled QAction does not fire its shortcut, so the rescan can happen only if the state is
    // looked at again when the key arrives.
    QTest::keyClick(window, Qt::Key_R, Qt::ControlModifier);
    f.settle();
    EXPECT_EQ(f.model->rescanCount, before + 1) << "Ctrl+R started over";

    // And the other way: a stale enabled item does nothing once the state refuses it.
    f.report(progress(0.3F));
    item(f, Code::startOver)->setEnabled(true);
    QTest::keyClick(window, Qt::Key_R, Qt::ControlModifier);
    f.settle();
    // Still one more than at the start: the second key press, sent during a running scan, added
    // nothing.
    EXPECT_EQ(f.model->rescanCount, before + 1);
}

TEST(MainMenu, ShowAllAndShowSelectedMarkTheCurrentFilterAndSwitchIt)
{
    ShellFixture f;
    f.report(ScanProgressState::finished());
    // Changes the model behind the menu's back; the check marks follow only with the validateAll()
    // below.
    f.model->options[DisplayElement::biggestFiles] = model::SelectionFilterOption::selected;
    f.workflow->responder().validateAll();
    EXPECT_FALSE(item(f, Code::showAll)->isChecked());
    EXPECT_TRUE(item(f, Code::showSelected)->isChecked());
    EXPECT_TRUE(item(f, Code::showAll)->isEnabled());
    EXPECT_EQ(item(f, Code::showAll)->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
    item(f, Code::showAll)->trigger();
    // Exactly one change is recorded, and it carries the new option. The list keeps growing, so
    // its size also shows later whether a repeated choice was sent.
    ASSERT_EQ(f.model->optionChanges.size(), 1U);
    EXPECT_EQ(f.model->optionChanges[0].first, model::SelectionFilterOption::all);
    // No validation runs between the trigger and this check, so the mark has to move as part of
    // the trigger itself.
    EXPECT_TRUE(item(f, Code::showAll)->isChecked());
    // Already showing all: nothing is sent.
    item(f, Code::showAll)->trigger();
    EXPECT_EQ(f.model->optionChanges.size(), 1U);
    // On More Apps there is no filter.
    f.workflow->leftColumnPresenter().appContentGroupsPresenter().selectCategory(AppCategoryGroupType::moreApps());
    // Selecting a category takes effect after a delay. Validating before it has passed would still
    // judge the previous page, where the filter is available.
    f.afterSelectionDelay();
    f.workflow->responder().validateAll();
    EXPECT_FALSE(item(f, Code::showAll)->isEnabled());
    EXPECT_FALSE(item(f, Code::showAll)->isChecked());
}

TEST(MainMenu, ShortcutsFollowTheLinuxConventions)
{
    ShellFixture f;
    const std::pair<Code, QKeySequence> cases[] = {
        {Code::zoom, QKeySequence(Qt::Key_F11)},
        {Code::search, QKeySequence(QKeySequence::Find)},
        {Code::startOver, QKeySequence(QStringLiteral("Ctrl+R"))},
    };
    // Compared with the key sequences themselves, so Find follows whatever the platform theme
    // binds to it instead of a fixed text.
    for (const auto& [code, keys] : cases)
        EXPECT_EQ(item(f, code)->shortcut(), keys) << keys.toString().toStdString();
    // No key of the other desktop in any item's text or shortcut.
    for (QAction* action : f.workflow->mainWindowPresenter().window()->menuBar()->findChildren<QAction*>()) {
        EXPECT_FALSE(action->text().contains(QChar(0x2318))) << action->text().toStdString();
        // The native text is the form shown to the user; the portable form spells modifiers as
        // words and would hide such a sign.
        EXPECT_FALSE(action->shortcut().toString(QKeySequence::NativeText).contains(QChar(0x2318)));
    }
}

TEST(MainMenu, TheCategoriesMenuIsOneExclusiveChoiceInTheSidebarsOrder)
{
    ShellFixture f;
    f.report(ScanProgressState::finished());
    f.answerAll();
    QStringList sidebar;
    const auto& model = f.workflow->leftColumnPresenter().appContentGroupsPresenter().model();
    // Collects the titles from top to bottom. More Apps is named on its own in the condition so
    // that it is taken even if its row does not carry the category role; other rows, such as
    // headings, are left out.
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.index(row).data(ui::AppContentGroupsModel::IsCategoryRole).toBool() ||
            model.typeAt(row) == AppCategoryGroupType::moreApps())
            sidebar.push_back(model.typeAt(row).title());
    QStringList menu;
    QActionGroup* group = nullptr;
    // The menu is reached through the parent of one of its actions. If that parent were not a
    // widget the cast would give null, and the assertion below stops the test before it is used.
    auto* categoriesMenu = qobject_cast<QWidget*>(f.workflow->responder().categoryAction(1)->parent());
    ASSERT_TRUE(categoriesMenu);
    for (QAction* action : categoriesMenu->actions()) {
        if (action->isSeparator())
            continue;
        menu.push_back(action->text());
        EXPECT_TRUE(action->isCheckable());
        ASSERT_TRUE(action->actionGroup()) << action->text().toStdString();
        // The first item supplies the group that all later items are compared with, so two
        // separate groups would fail even if each were exclusive.
        group = group ? group : action->actionGroup();
        EXPECT_EQ(action->actionGroup(), group);
    }
    // List equality also compares the order, so a menu with the right titles in another order
    // fails.
    EXPECT_EQ(menu, sidebar);
    ASSERT_TRUE(group);
    EXPECT_TRUE(group->isExclusive());
}

TEST(MainMenu, CategoryItemsCarryTheirTagsSelectTheRowAndMarkIt)
{
    ShellFixture f;
    // Tags that belong to no category fall back to the largest files: 0 lies below the used tags
    // and 9 above them, while 8 is still More Apps.
    EXPECT_EQ(AppCategoryGroupType::fromMenuTag(0), AppCategoryGroupType::elementType(DisplayElement::biggestFiles));
    EXPECT_EQ(AppCategoryGroupType::fromMenuTag(9), AppCategoryGroupType::elementType(DisplayElement::biggestFiles));
    EXPECT_EQ(AppCategoryGroupType::fromMenuTag(8), AppCategoryGroupType::moreApps());
    EXPECT_EQ(AppCategoryGroupType::fromMenuTag(3), AppCategoryGroupType::elementType(DisplayElement::duplicateFiles));
    QAction* duplicates = f.workflow->responder().categoryAction(3);
    ASSERT_NE(duplicates, nullptr);
    EXPECT_EQ(duplicates->text(), QStringLiteral("Duplicate Files"));
    duplicates->trigger();
    // The trigger only starts the selection; the current tab changes once the delay is over.
    f.afterSelectionDelay();
    EXPECT_EQ(f.workflow->currentTab(), AppCategoryGroupType::elementType(DisplayElement::duplicateFiles));
    f.workflow->responder().validateAll();
    EXPECT_TRUE(duplicates->isChecked());
    EXPECT_FALSE(f.workflow->responder().categoryAction(1)->isChecked());
    // The select-all titles name auto-selection on the duplicates page only.
    EXPECT_EQ(item(f, Code::autoselect)->text(), QStringLiteral("Auto Select"));
    // Moves to another category to show that the titles change back with the next validation and
    // do not stay as duplicates left them.
    f.workflow->responder().categoryAction(2)->trigger();
    f.afterSelectionDelay();
    f.workflow->responder().validateAll();
    EXPECT_EQ(item(f, Code::autoselect)->text(), QStringLiteral("Select All"));
    EXPECT_EQ(item(f, Code::autoselectInGroup)->text(), QStringLiteral("Select All in Group"));
}

TEST(MainMenu, CollapseItemSwitchesTheColumnAndItsTitle)
{
    ShellFixture f;
    f.workflow->responder().validateAll();
    EXPECT_EQ(item(f, Code::expandCollapseCategoryList)->text(), QStringLiteral("Collapse Category List"));
    item(f, Code::expandCollapseCategoryList)->trigger();
    f.workflow->responder().validateAll();
    EXPECT_EQ(item(f, Code::expandCollapseCategoryList)->text(), QStringLiteral("Expand Category List"));
    // The stored value must be false as soon as the column is collapsed, so the choice can be read
    // back from the settings.
    EXPECT_EQ(f.defaults->objectForKey("isMenuExpandedKey")->value, foundation::StoredValue(false).value);
}

TEST(Sheets, WhileASheetIsUpEveryCodedItemIsDisabled)
{
    ShellFixture f;
    f.report(ScanProgressState::finished());
    auto sheet = std::make_shared<TestSheet>();
    // An empty completion is accepted here; the tests that care whether the sheet was taken pass a
    // callback instead.
    ASSERT_TRUE(f.workflow->mainWindowPresenter().presentSheet(sheet, {}));
    f.workflow->responder().validateAll();
    for (Code code : {Code::startOver, Code::stopScanning, Code::showAll, Code::showSelected, Code::selectCategory,
                      Code::expandCollapseCategoryList, Code::zoom, Code::about})
        EXPECT_FALSE(item(f, code)->isEnabled()) << static_cast<int>(code);
    // Close stays available on purpose of use: it is the menu's way to take the sheet down, so
    // disabling it with the others would leave only the keyboard.
    EXPECT_TRUE(f.workflow->responder().closeAction()->isEnabled());
}

TEST(Sheets, ASecondSheetIsRefusedAndTheFirstStays)
{
    ShellFixture f;
    auto first = std::make_shared<TestSheet>();
    auto second = std::make_shared<TestSheet>();
    bool firstSettled = false;
    // Optional, so that a callback that never ran (empty) can be told from one that ran with
    // false.
    std::optional<bool> secondAnswer;
    ASSERT_TRUE(f.workflow->mainWindowPresenter().presentSheet(first, [&](bool settled) { firstSettled = settled; }));
    // The callback has already run when presentSheet() returns: no settling is needed before the
    // check.
    EXPECT_TRUE(firstSettled);
    EXPECT_EQ(first->appeared, 1);
    EXPECT_FALSE(f.workflow->mainWindowPresenter().presentSheet(second, [&](bool settled) { secondAnswer = settled; }));
    EXPECT_EQ(secondAnswer, false);
    EXPECT_EQ(f.workflow->mainWindowPresenter().sheetPresenter(), first);
    // The refused sheet must never have been given a container, otherwise it would believe it is
    // up.
    EXPECT_EQ(second->parent, nullptr);
    EXPECT_TRUE(f.workflow->mainWindowPresenter().dismissSheet());
    EXPECT_EQ(first->parent, nullptr);
    // TestSheet deletes its own view, so a view left under the dialog would have two owners.
    EXPECT_EQ(first->view()->parent(), nullptr) << "the sheet's view goes back to its presenter";
}

TEST(Sheets, EscAndCloseLeaveARefusingSheetUpAndCloseNeverClosesTheWindowBehindIt)
{
    ShellFixture f;
    // Close acts on the active window: make it this test's, whatever ran before.
    QApplication::setActiveWindow(f.workflow->mainWindowPresenter().window());
    auto sheet = std::make_shared<TestSheet>();
    sheet->dismissable = false;
    ASSERT_TRUE(f.workflow->mainWindowPresenter().presentSheet(sheet, {}));
    // The dialog around the sheet is found by its object name, so renaming it breaks this lookup.
    auto* dialog = f.workflow->mainWindowPresenter().window()->findChild<QDialog*>(QStringLiteral("sheet"));
    ASSERT_NE(dialog, nullptr);
    // Four routes are tried in turn: Escape on the dialog, closing the dialog directly, Escape on
    // the window behind, and the Close item. All have to ask the sheet first.
    QTest::keyClick(dialog, Qt::Key_Escape);
    dialog->close();
    QTest::keyClick(f.workflow->mainWindowPresenter().window(), Qt::Key_Escape);
    f.workflow->responder().closeAction_triggered();
    // The window's own close (its title bar, Quit) is refused as well.
    EXPECT_FALSE(f.workflow->mainWindowPresenter().window()->close());
    EXPECT_EQ(f.workflow->mainWindowPresenter().sheetPresenter(), sheet);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(f.quitCount, 0);
    // Once the sheet allows it, Close takes the sheet down, and only the next Close the window.
    sheet->dismissable = true;
    f.workflow->responder().closeAction_triggered();
    EXPECT_EQ(f.workflow->mainWindowPresenter().sheetPresenter(), nullptr);
    EXPECT_EQ(f.quitCount, 0);
    // With no sheet left, the same item now acts on the window, which the fixture counts as a
    // quit.
    f.workflow->responder().closeAction_triggered();
    EXPECT_EQ(f.quitCount, 1);
}

TEST(Sheets, EscDismissesAnAllowingSheetAndGivesTheFocusBack)
{
    ShellFixture f;
    auto& list = f.workflow->leftColumnPresenter().appContentGroupsPresenter().listView();
    QApplication::setActiveWindow(f.workflow->mainWindowPresenter().window());
    // Given while the window is active, since hasFocus() is true only in the active window; the
    // dialog then takes the focus away until it is dismissed.
    list.setFocus();
    auto sheet = std::make_shared<TestSheet>();
    ASSERT_TRUE(f.workflow->mainWindowPresenter().presentSheet(sheet, {}));
    auto* dialog = f.workflow->mainWindowPresenter().window()->findChild<QDialog*>(QStringLiteral("sheet"));
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_EQ(f.workflow->mainWindowPresenter().sheetPresenter(), nullptr);
    EXPECT_TRUE(list.hasFocus());
}

// ---- the five alerts

TEST(Alerts, TheFolderAlertAsksToSkipAndAnswersByButton)
{
    // A null informative means that the case does not check the text again, only the answer.
    struct Case {
        model::PathNoAccessType type;
        int button;
        bool skip;
        const char* informative;
    };
    // Buttons are counted from 0 in the order listed below: 1 is Skip Folder and answers true, 0
    // is Cancel and answers false. The -1 stands for no button at all and also counts as not
    // skipping.
    const Case cases[] = {
        {model::PathNoAccessType::noAccess, 1, true,
         "There is no permission to scan the folder \"/data/x\". Check the folder list in Preferences."},
        {model::PathNoAccessType::noAccess, 0, false, nullptr},
        {model::PathNoAccessType::noExist, -1, false,
         "The folder \"/data/x\" does not exist.\nCheck the folder list in Preferences."},
    };
    for (const Case& c : cases) {
        ShellFixture f;
        std::optional<bool> skip;
        f.workflow->askToSkipFolder(c.type, "/data/x", [&](bool answer) { skip = answer; });
        f.settle();
        ASSERT_EQ(f.alerts->shown.size(), 1U);
        const auto& shown = f.alerts->shown[0];
        EXPECT_EQ(shown.window.handle, f.workflow->mainWindow());
        EXPECT_EQ(shown.alert.messageText, "Cannot scan the folder");
        if (c.informative) {
            EXPECT_EQ(shown.alert.informativeText, c.informative);
        }
        EXPECT_EQ(shown.alert.buttons, (std::vector<std::string>{"Cancel", "Skip Folder", "Open Preferences"}));
        // The question stays open while the alert is up; only the completion settles it.
        EXPECT_FALSE(skip.has_value());
        shown.completion(c.button);
        EXPECT_EQ(skip, c.skip);
    }
}

// All the folders that cannot be scanned are named in one alert.
TEST(Alerts, TheFoldersThatCannotBeScannedComeInOneAlert)
{
    // Runs the same alert twice, once answered with Skip Folders (1) and once with Cancel (0).
    for (const int button : {1, 0}) {
        ShellFixture f;
        std::optional<bool> skip;
        const bool asked = f.workflow->askToSkipFolders({{model::PathNoAccessType::noExist, "/media/gone"},
                                                         {model::PathNoAccessType::noExist, "/srv/old"},
                                                         {model::PathNoAccessType::noAccess, "/root/private"}},
                                                        [&](bool answer) { skip = answer; });
        f.settle();
        EXPECT_TRUE(asked);
        ASSERT_EQ(f.alerts->shown.size(), 1U);
        const auto& shown = f.alerts->shown[0];
        EXPECT_EQ(shown.alert.messageText, "Cannot scan 3 folders");
        // The folders are grouped by reason, each group under its own heading, while the title
        // counts them together: 2 missing and 1 without permission make 3.
        EXPECT_EQ(shown.alert.informativeText,
                  "These folders do not exist:\n/media/gone\n/srv/old\n\n"
                  "There is no permission to scan these folders:\n/root/private\n\n"
                  "Check the folder list in Preferences.");
        EXPECT_EQ(shown.alert.buttons, (std::vector<std::string>{"Cancel", "Skip Folders", "Open Preferences"}));
        shown.completion(button);
        EXPECT_EQ(skip, button == 1);
    }
}

TEST(Alerts, TheRefusalAlertsEndWithTheirCompletionWhateverTheAnswer)
{
    struct Case {
        ScanCanceledReason reason;
        const char* message;
        const char* informative;
    };
    const Case cases[] = {
        {ScanCanceledReason::noSelectedCategories, "No categories to scan",
         "All categories are excluded from the scan. Open Preferences to set categories on."},
        {ScanCanceledReason::noDirectoriesForScan, "Cannot Start Over",
         "No folders are specified to scan. Open Preferences to choose folders."},
        {ScanCanceledReason::noAccessibleFolders, "Cannot Start Over",
         "Cannot scan the folders. Open Preferences to check permission to the specified folders."},
    };
    for (const Case& c : cases) {
        ShellFixture f;
        int completed = 0;
        f.workflow->scanCannotStart(c.reason, [&] { ++completed; });
        f.settle();
        ASSERT_EQ(f.alerts->shown.size(), 1U);
        EXPECT_EQ(f.alerts->shown[0].alert.messageText, c.message);
        EXPECT_EQ(f.alerts->shown[0].alert.informativeText, c.informative);
        EXPECT_EQ(completed, 0);
        // Dismissed without a button: the completion still has to run, exactly once, or the caller
        // would wait for ever.
        f.alerts->shown[0].completion(-1);
        EXPECT_EQ(completed, 1);
    }
    // For these two reasons no alert is shown, but the completion must run all the same.
    for (ScanCanceledReason reason : {ScanCanceledReason::userCanceled, ScanCanceledReason::cantAccessUserHomeFolder}) {
        ShellFixture f;
        int completed = 0;
        f.workflow->scanCannotStart(reason, [&] { ++completed; });
        f.settle();
        EXPECT_TRUE(f.alerts->shown.empty());
        EXPECT_EQ(completed, 1);
    }
}

TEST(Alerts, TheRestrictedFoldersAlertNamesOneFolderOrCountsThem)
{
    ShellFixture f;
    f.report(progress(0.5F));
    // Finishing a scan that was seen running makes the workflow ask the model for restricted
    // folders; the test plays the model and answers the request by hand.
    f.report(ScanProgressState::finished());
    ASSERT_EQ(f.model->restrictedRequests.size(), 1U);
    // The title takes the last part of the path and copes with the trailing slash:
    // "/home/ann/Private/" becomes Private.
    f.model->restrictedRequests[0]({"/home/ann/Private/"});
    f.settle();
    ASSERT_EQ(f.alerts->shown.size(), 1U);
    EXPECT_EQ(f.alerts->shown[0].alert.messageText, "Cannot scan the Private folder");
    EXPECT_EQ(f.alerts->shown[0].alert.informativeText, "Check the permissions of the folder and rescan.");

    f.workflow->startScan();
    f.report(progress(0.5F));
    f.report(ScanProgressState::finished());
    // Requests and alerts pile up over both scans, so the newest request is the last one and its
    // alert has index 1. With three folders the title gives the count instead of a name.
    f.model->restrictedRequests.back()({"/a", "/b", "/c"});
    f.settle();
    ASSERT_EQ(f.alerts->shown.size(), 2U);
    EXPECT_EQ(f.alerts->shown[1].alert.messageText, "Cannot scan 3 folders");
}

TEST(Alerts, WithoutAMainWindowEveryQuestionIsAnsweredAsARefusal)
{
    ShellFixture f;
    // Destroys the window while the workflow lives on, so the questions below have no window to
    // attach an alert to.
    delete f.workflow->mainWindowPresenter().window();
    std::optional<bool> skip;
    int completed = 0;
    f.workflow->askToSkipFolder(model::PathNoAccessType::noAccess, "/x", [&](bool answer) { skip = answer; });
    f.workflow->scanCannotStart(ScanCanceledReason::noDirectoriesForScan, [&] { ++completed; });
    f.settle();
    EXPECT_TRUE(f.alerts->shown.empty());
    // Both callbacks must still run, or the scan would hang on a question nobody can see: the
    // folder is not skipped and the refusal completes once.
    EXPECT_EQ(skip, false);
    EXPECT_EQ(completed, 1);
}

TEST(Alerts, TheQtPresenterShowsAWindowModalBoxAndAnswersTheButtonIndex)
{
    // Widgets need a running QApplication, and this test has no fixture to provide it.
    application();
    auto queue = std::make_shared<foundation::ManualExecutor>();
    ui::QtAlertPresenter presenter(queue);
    QWidget window;
    window.show();
    std::optional<int> answer;
    presenter.beginSheet(platform::WindowRef{&window}, {"Message <b>x</b>", "Info", {"Cancel", "Skip Folder"}},
                         [&](int index) { answer = index; });
    // Looked up below the given window, which also shows that the box was attached to it.
    auto* box = window.findChild<QMessageBox*>(QStringLiteral("alert"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    // As plain text the tags in "Message <b>x</b>" are shown literally, so markup in a folder name
    // cannot change how an alert looks.
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_FALSE(answer.has_value()) << "the alert does not block";
    ASSERT_EQ(box->buttons().size(), 2);
    // The button is picked by its text because a message box may order its buttons by platform;
    // the answer must nevertheless be 1, its place in the list passed in.
    for (QAbstractButton* button : box->buttons())
        if (button->text() == QStringLiteral("Skip Folder"))
            button->click();
    EXPECT_EQ(answer, 1);

    // No window: a refusal on the next turn of the main queue.
    std::optional<int> refused;
    presenter.beginSheet(platform::WindowRef{}, {"m", "i", {"OK"}}, [&](int index) { refused = index; });
    EXPECT_FALSE(refused.has_value());
    // The manual queue runs its work only here, which proves that the refusal was posted and not
    // called from inside beginSheet().
    queue->runUntilIdle();
    EXPECT_EQ(refused, -1);
}

TEST(Alerts, AnAlertOnTheWindowDisablesTheMenuAndTheFilterAnswer)
{
    ShellFixture f;
    f.report(ScanProgressState::finished());
    // Declared after the fixture, so it is destroyed first and has left its parent window before
    // that window goes.
    QMessageBox box(f.workflow->mainWindowPresenter().window());
    box.setWindowModality(Qt::WindowModal);
    // open() returns at once, unlike exec(), so the checks can run while the box is up.
    box.open();
    EXPECT_FALSE(f.workflow->validateAction(Code::startOver));
    EXPECT_FALSE(f.workflow->currentSelectionOption().has_value());
    box.close();
    EXPECT_TRUE(f.workflow->validateAction(Code::startOver));
}

}  // namespace
