/*
 * Checks the page shown in place of a list that has nothing in it: a title, a description and up
 * to two rescan buttons. One configure call per situation picks the texts and the buttons, for a
 * search, a canceled scan, a folder check, a category's state or a stopped scan. For an excluded
 * category, a button first switches categories on in the settings and then runs the rescan closure
 * once. The fake settings log those switches, so a test can tell what a click did. The factory
 * test checks that the shell gets these same pages.
 */
#include "ui/pages/empty/EmptyContentPresenterImpl.h"

#include "app/AppFactory.h"
#include "foundation/ManualExecutor.h"

#include "ui/shell/ShellFakes.h"
#include "ui/support/UiTestApplication.h"

#include <QAbstractButton>
#include <QLabel>

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace tdl;
using namespace tdl::uitest;
using model::DisplayElement;
using model::ScanCanceledReason;
using model::SelectionFilterOption;
using ui::EmptyContentPresenterImpl;

namespace {

// Category switches with applied and staged values kept apart.
class FakeCategoriesSettings final : public model::CategoriesScanSettings {
public:
    // With appliedOnly false, a staged value wins and the applied one is the fallback; with true,
    // staged values are ignored. For example, photosessions staged as false and absent from
    // appliedOff reads as enabled with appliedOnly true and as disabled without it.
    bool isCategoryEnabled(DisplayElement element, bool appliedOnly) const override
    {
        if (!appliedOnly)
            if (const auto it = staged.find(element); it != staged.end())
                return it->second;
        return !appliedOff.count(element);
    }
    // Changes the staged value and leaves appliedOff alone, so a category switched on by a button
    // still reads as off when applied values are asked for.
    void setCategory(DisplayElement element, bool enabled) override
    {
        staged[element] = enabled;
        switches.push_back(element);
    }
    bool hasEnabledCategory() const override { return true; }

    // Being in the map is what turns a category off; the stored bool is not read, so an entry with
    // false would also count as off.
    std::map<DisplayElement, bool> appliedOff;
    std::map<DisplayElement, bool> staged;
    std::vector<DisplayElement> switches;
};

QString title(const EmptyContentPresenterImpl& empty)
{
    return empty.viewController().titleLabel().text();
}
QString description(const EmptyContentPresenterImpl& empty)
{
    return empty.viewController().informativeLabel().text();
}
// Reads the label's own hidden flag, because these views are not shown and isVisible() would be
// false for every label.
bool descriptionShown(const EmptyContentPresenterImpl& empty)
{
    return !empty.viewController().informativeLabel().isHidden();
}

}  // namespace

// The list of a page shows nothing: by the search text and the filter option.
// The search text is shown exactly as typed, and never as markup.
TEST(EmptyStates, SearchAndSelectionTexts)
{
    application();
    struct Case {
        const char* text;
        SelectionFilterOption option;
        const char* title;
        const char* description;
    };
    // Where there is search text, it sets the title and the filter picks the ending of the
    // description. With no text and the filter all, both labels are empty. The last two rows hold
    // tags, an entity and leading spaces, which must come through unchanged.
    const Case cases[] = {
        {"", SelectionFilterOption::selected, "You have no selected files", "Press Ctrl+L to show all files"},
        {"abc", SelectionFilterOption::selected, "No files found for \"abc\"",
         "Clear search text to show all selected files"},
        {"", SelectionFilterOption::all, "", ""},
        {"abc", SelectionFilterOption::all, "No files found for \"abc\"", "Clear search text to show all files"},
        {"<b>bold</b> <img src=x>", SelectionFilterOption::all, "No files found for \"<b>bold</b> <img src=x>\"",
         "Clear search text to show all files"},
        {"  \"é&amp;", SelectionFilterOption::selected, "No files found for \"  \"é&amp;\"",
         "Clear search text to show all selected files"},
    };
    // One presenter takes all rows, so each call must also replace what the row before left, such
    // as the third row emptying the title for "abc".
    EmptyContentPresenterImpl empty;
    for (const Case& c : cases) {
        empty.configureSearch(c.text, c.option);
        EXPECT_EQ(title(empty), QString::fromUtf8(c.title)) << c.text;
        EXPECT_EQ(description(empty), QString::fromUtf8(c.description)) << c.text;
        EXPECT_EQ(descriptionShown(empty), *c.description != '\0') << c.text;
    }
    // QLabel's default format guesses whether a text is markup, so text() alone would not prove
    // that the tags are shown as typed.
    EXPECT_EQ(empty.viewController().titleLabel().textFormat(), Qt::PlainText);
    EXPECT_EQ(empty.viewController().informativeLabel().textFormat(), Qt::PlainText);
    // A search never shows the buttons.
    EXPECT_TRUE(empty.viewController().buttonsContainer().isHidden());
    EXPECT_TRUE(empty.viewController().singleRescan().isHidden());
    // setTitle() replaces the title and keeps the description, here the one from the last row.
    empty.setTitle(QStringLiteral("Largest Files"));
    EXPECT_EQ(title(empty), QStringLiteral("Largest Files"));
    EXPECT_EQ(description(empty), QStringLiteral("Clear search text to show all selected files"));
}

TEST(EmptyStates, ScanCanceledAndCheckingTexts)
{
    application();
    struct Case {
        ScanCanceledReason reason;
        const char* title;
        const char* description;
    };
    const Case cases[] = {
        {ScanCanceledReason::noDirectoriesForScan, "No folders are specified to scan",
         "Open Preferences to choose folders"},
        {ScanCanceledReason::userCanceled, "Check the specified folders in Preferences and rescan", ""},
        {ScanCanceledReason::noAccessibleFolders, "Cannot scan the folders.",
         "Open Preferences to check permission to the specified folders."},
    };
    for (const Case& c : cases) {
        EmptyContentPresenterImpl empty;
        empty.configureScanCanceled(c.reason);
        EXPECT_EQ(title(empty), QString::fromUtf8(c.title));
        EXPECT_EQ(description(empty), QString::fromUtf8(c.description));
        EXPECT_EQ(descriptionShown(empty), *c.description != '\0');
    }
    // Other reasons change nothing.
    EmptyContentPresenterImpl empty;
    // Sets a known title first; if a reason below wrote its own, the last check would fail.
    empty.configureCheckingFolders();
    EXPECT_EQ(title(empty), QStringLiteral("Checking the specified folders to scan..."));
    EXPECT_FALSE(descriptionShown(empty));
    for (const auto reason : {ScanCanceledReason::noSelectedCategories, ScanCanceledReason::cantAccessUserHomeFolder})
        empty.configureScanCanceled(reason);
    EXPECT_EQ(title(empty), QStringLiteral("Checking the specified folders to scan..."));
}

TEST(EmptyStates, NothingFoundAndEverythingRemoved)
{
    application();
    struct Case {
        DisplayElement element;
        bool afterRemoval;
        const char* title;
    };
    // Without removal the title ends in "were found"; after a removal it stops at the category's
    // name and keeps a trailing space, as in "No Download Files ".
    const Case cases[] = {
        {DisplayElement::screenshots, false, "No Screenshot Files were found"},
        {DisplayElement::biggestFiles, false, "No Large Files were found"},
        {DisplayElement::photosessions, false, "No Photo Series Files were found"},
        {DisplayElement::installerPackages, true, "No Installer Packages "},
        {DisplayElement::downloads, true, "No Download Files "},
    };
    // Nothing is switched off in these settings and the fourth argument below is true, so no
    // button is offered although a rescan action is given.
    auto settings = std::make_shared<FakeCategoriesSettings>();
    for (const Case& c : cases) {
        EmptyContentPresenterImpl empty;
        empty.configureCategoryState(c.element, settings, c.afterRemoval, true, [] {});
        EXPECT_EQ(title(empty), QString::fromUtf8(c.title));
        EXPECT_EQ(description(empty), QString());
        EXPECT_FALSE(descriptionShown(empty));
        EXPECT_TRUE(empty.viewController().buttonsContainer().isHidden());
        EXPECT_TRUE(empty.viewController().singleRescan().isHidden());
        EXPECT_EQ(empty.element(), c.element);
    }
}

// An excluded category offers Rescan, and Rescan All once two or more are off
// (applied switches only); the buttons switch on and then rescan.
TEST(EmptyStates, ExcludedCategoriesOfferRescanButtons)
{
    application();
    auto settings = std::make_shared<FakeCategoriesSettings>();
    int rescans = 0;
    const auto rescan = [&rescans] { ++rescans; };

    // The applied count is one: duplicateFiles is off, while photosessions is off just as a staged
    // value. So the single button is shown and the container with Rescan All is not.
    settings->appliedOff = {{DisplayElement::duplicateFiles, true}};
    // A staged switch does not count.
    settings->staged = {{DisplayElement::photosessions, false}};
    EmptyContentPresenterImpl one;
    one.configureCategoryState(DisplayElement::duplicateFiles, settings, false, false, rescan);
    EXPECT_EQ(title(one), QStringLiteral("The category is excluded from the scan\n"));
    EXPECT_EQ(description(one), QStringLiteral("Click Rescan to enable the category and rescan"));
    EXPECT_FALSE(one.viewController().singleRescan().isHidden());
    EXPECT_TRUE(one.viewController().buttonsContainer().isHidden());
    one.viewController().singleRescan().click();
    EXPECT_EQ(settings->switches, std::vector<DisplayElement>{DisplayElement::duplicateFiles});
    EXPECT_TRUE(settings->staged[DisplayElement::duplicateFiles]);
    EXPECT_EQ(rescans, 1);

    settings->switches.clear();
    // duplicateFiles is still in appliedOff, because the click above changed just its staged
    // value. Adding screenshots makes two off, which brings up the container with both buttons.
    settings->appliedOff[DisplayElement::screenshots] = true;
    EmptyContentPresenterImpl two;
    two.configureCategoryState(DisplayElement::screenshots, settings, false, false, rescan);
    EXPECT_EQ(description(two),
              QStringLiteral("Click Rescan to enable the category and rescan\n\n"
                             "Click Rescan All button to enable all the categories and rescan"));
    EXPECT_TRUE(two.viewController().singleRescan().isHidden());
    EXPECT_FALSE(two.viewController().buttonsContainer().isHidden());
    // Rescan All switches on every category in allDisplayElements order, those already on
    // included, and still runs the closure a single time.
    two.viewController().rescanAllButton().click();
    EXPECT_EQ(settings->switches,
              std::vector<DisplayElement>(model::allDisplayElements.begin(), model::allDisplayElements.end()));
    EXPECT_EQ(rescans, 2) << "one scan for all the switches";
    // Plain Rescan switches this page's own category. The log was not cleared, so its last entry
    // is the one to look at.
    two.viewController().rescanButton().click();
    EXPECT_EQ(settings->switches.back(), DisplayElement::screenshots);
    EXPECT_EQ(rescans, 3);

    // Without settings or an action the buttons do nothing.
    EmptyContentPresenterImpl bare;
    // With null settings the click must not even rescan, so the counter stays at 3.
    bare.configureCategoryState(DisplayElement::downloads, nullptr, false, false, rescan);
    bare.viewController().singleRescan().click();
    EmptyContentPresenterImpl noAction;
    // An empty action also stops the switching: the log keeps the size it had before the click.
    noAction.configureCategoryState(DisplayElement::downloads, settings, false, false, {});
    const auto switched = settings->switches.size();
    noAction.viewController().singleRescan().click();
    EXPECT_EQ(rescans, 3);
    EXPECT_EQ(settings->switches.size(), switched);
}

// The factory's empty pages are these empty states, with the model's switches.
TEST(EmptyStates, TheFactoryMakesTheShellsEmptyPages)
{
    application();
    auto gateway = std::make_shared<FakeShellModelGateway>();
    auto settings = std::make_shared<FakeCategoriesSettings>();
    settings->appliedOff = {{DisplayElement::downloads, true}};
    gateway->settings = settings;
    app::AppFactory factory(gateway, std::make_shared<foundation::ManualExecutor>());
    int rescans = 0;

    // The factory returns a more general type, so the cast proves which class is behind it; the
    // assert stops the test before a null is used.
    auto excluded =
        std::dynamic_pointer_cast<EmptyContentPresenterImpl>(factory.createExcludedCategoryEmptyContentPresenter(
            DisplayElement::downloads, false, false, [&rescans] { ++rescans; }));
    ASSERT_NE(excluded, nullptr);
    EXPECT_EQ(title(*excluded), QStringLiteral("The category is excluded from the scan\n"));
    excluded->viewController().singleRescan().click();
    EXPECT_TRUE(settings->staged[DisplayElement::downloads]);
    EXPECT_EQ(rescans, 1);
    EXPECT_EQ(excluded->view(), static_cast<const ui::CategoryMainContentPresenter&>(*excluded).view());

    // With both flags true the title is the short one used after a removal, trailing space
    // included.
    auto removed = std::dynamic_pointer_cast<EmptyContentPresenterImpl>(
        factory.createExcludedCategoryEmptyContentPresenter(DisplayElement::screenshots, true, true, {}));
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(title(*removed), QStringLiteral("No Screenshot Files "));

    for (const auto reason : {ScanCanceledReason::noDirectoriesForScan, ScanCanceledReason::noAccessibleFolders}) {
        auto canceled =
            std::dynamic_pointer_cast<EmptyContentPresenterImpl>(factory.createNoFoldersEmptyContentPresenter(reason));
        ASSERT_NE(canceled, nullptr);
        EmptyContentPresenterImpl expected;
        expected.configureScanCanceled(reason);
        EXPECT_EQ(title(*canceled), title(expected));
    }
    // These reasons get no page, userCanceled among them, although configureScanCanceled() has
    // texts for it.
    for (const auto reason : {ScanCanceledReason::noSelectedCategories, ScanCanceledReason::userCanceled,
                              ScanCanceledReason::cantAccessUserHomeFolder})
        EXPECT_EQ(factory.createNoFoldersEmptyContentPresenter(reason), nullptr);

    auto checking =
        std::dynamic_pointer_cast<EmptyContentPresenterImpl>(factory.createCheckingFoldersEmptyContentPresenter());
    ASSERT_NE(checking, nullptr);
    EXPECT_EQ(title(*checking), QStringLiteral("Checking the specified folders to scan..."));
}

// After a stop, a category with nothing found says the scan was stopped, not
// that nothing is there, and its Rescan scans again without touching the switches.
TEST(EmptyStates, AStoppedScanSaysSoAndOffersTheRescan)
{
    application();
    EmptyContentPresenterImpl empty;
    int rescans = 0;
    // No settings are passed in, so the click has no switch to change and just runs the closure.
    empty.configureScanStopped(DisplayElement::installerPackages, [&] { ++rescans; });
    EXPECT_EQ(title(empty), QStringLiteral("The scan was stopped before it finished"));
    EXPECT_FALSE(title(empty).contains(QStringLiteral("were found")));
    EXPECT_TRUE(description(empty).contains(QStringLiteral("Installer Packages"))) << description(empty).toStdString();
    EXPECT_TRUE(descriptionShown(empty));
    // isVisibleTo() asks whether the button would show once the view does, which works here
    // although the view is not shown.
    EXPECT_TRUE(empty.viewController().singleRescan().isVisibleTo(empty.view()));
    EXPECT_FALSE(empty.viewController().buttonsContainer().isVisibleTo(empty.view()));
    empty.viewController().singleRescan().click();
    EXPECT_EQ(rescans, 1);
}
