/*
 * Checks the warning that comes before a select-all: its texts, the flag that silences it, and
 * what each answer leads to. Most tests send the command to a fake gateway and hold each alert in
 * a fake presenter until the test answers with a button index and the state of the tick box. Flags
 * land in a settings store in memory that the fixture installs as the standard one. The last test
 * puts the real Qt message box in place of the fake. Alerts are answered oldest first, so an open
 * one has to be answered before shown[0] can mean the next.
 */
#include "foundation/MemorySettingsStore.h"
#include "foundation/SettingsStore.h"
#include "model/app/DisplayElementTexts.h"
#include "ui/pages/selection/SelectAllAwarenessAlertManager.h"
#include "ui/pages/selection/SelectAllCommand.h"
#include "ui/shell/QtAlertPresenter.h"

#include "ui/pages/selection/SelectionFakes.h"
#include "ui/support/UiTestApplication.h"

#include "foundation/ManualExecutor.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <optional>

using namespace tdl;
using namespace tdl::uitest;
using model::DisplayElement;
using ui::SelectAllAwarenessAlertManager;
using ui::SelectAllCommand;

namespace {

// A non-null reference for tests that need no real widget. The fake alert presenter just keeps it,
// and the tests compare it.
const platform::WindowRef kWindow{reinterpret_cast<const void*>(0x1)};

// The standard settings store is shared by the whole process. The destructor installs a fresh,
// empty one, so a flag ticked in one test cannot silence a warning in the next.
struct WarningsFixture : WithApplication {
    // Members are initialised before this body runs, so defaults already exists here.
    WarningsFixture() { foundation::SettingsStore::setStandard(defaults); }
    ~WarningsFixture() { foundation::SettingsStore::setStandard(std::make_shared<foundation::MemorySettingsStore>()); }

    // A missing key counts as not stored, since it does not compare equal to a stored true.
    bool stored(const std::string& key) const { return defaults->objectForKey(key) == foundation::StoredValue(true); }
    void selectAll(DisplayElement element, platform::WindowRef window = kWindow)
    {
        SelectAllCommand::selectAll(model, element, alerts, window);
    }

    std::shared_ptr<foundation::MemorySettingsStore> defaults = std::make_shared<foundation::MemorySettingsStore>();
    std::shared_ptr<FakePageModelGateway> model = std::make_shared<FakePageModelGateway>();
    FakeSuppressibleAlerts alerts;
};

}  // namespace

TEST(SelectAllWarnings, EachCategoryAsksWithItsFilesTitleAndHasItsOwnFlag)
{
    WarningsFixture f;
    struct Case {
        DisplayElement element;
        const char* title;
        const char* key;
    };
    // The title goes into both texts: "Large Files" gives "Select All Large Files" and "Are you
    // sure you want to remove all the Large Files?". The keys are spelled out here, so a changed
    // key fails the test instead of quietly losing flags that were already saved.
    const Case cases[] = {
        {DisplayElement::biggestFiles, "Large Files", "SelectAllAwarenessBiggestFiles"},
        {DisplayElement::downloads, "Download Files", "SelectAllAwarenessDownloads"},
        {DisplayElement::installerPackages, "Installer Packages", "SelectAllAwarenessInstallerPackages"},
        {DisplayElement::screenshots, "Screenshot Files", "SelectAllAwarenessScreenshots"},
        {DisplayElement::duplicateFiles, "Duplicate Files", "SelectAllAwarenessDuplicates"},
        {DisplayElement::sameNameFiles, "Same Name Files", "SelectAllAwarenessSameNameFiles"},
        {DisplayElement::photosessions, "Photo Series Files", "SelectAllAwarenessPhotosessions"},
    };
    for (const Case& c : cases) {
        // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
        EXPECT_STREQ(SelectAllAwarenessAlertManager::selectAllAwarenessKey(c.element), c.key);
        f.selectAll(c.element);
        ASSERT_EQ(f.alerts.shown.size(), 1U) << c.title;
        // This reference points into the shown list and dies when answer() erases the entry, so
        // the answer comes last in the loop.
        const auto& alert = f.alerts.shown[0].alert;
        EXPECT_EQ(alert.messageText, std::string("Select All ") + c.title);
        EXPECT_EQ(alert.informativeText, std::string("Are you sure you want to remove all the ") + c.title + "?");
        EXPECT_EQ(alert.buttons, (std::vector<std::string>{"OK", "Cancel"}));
        EXPECT_EQ(f.alerts.shown[0].window, kWindow);
        // Index 1 is Cancel. It empties the list, so the next category again finds exactly one
        // alert, and it leaves nothing selected for the check after the loop.
        f.alerts.answer(1, false);
    }
    EXPECT_TRUE(f.model->selectedAll.empty());
    // The fake raises this count for alerts opened without a tick box.
    EXPECT_EQ(f.alerts.plainAlerts, 0) << "every warning offers the suppression box";
}

TEST(SelectAllWarnings, OkSelectsCancelSendsNothingAndOnlyATickedOkSuppresses)
{
    WarningsFixture f;
    // OK without the tick: selected, and asked again next time.
    f.selectAll(DisplayElement::downloads);
    // The index is the position in the button list, so 0 is OK.
    f.alerts.answer(0, false);
    EXPECT_EQ(f.model->selectedAll, std::vector<DisplayElement>{DisplayElement::downloads});
    EXPECT_FALSE(f.stored("SelectAllAwarenessDownloads"));

    // Cancel, even with the tick: nothing selected, nothing stored.
    f.selectAll(DisplayElement::downloads);
    // Without this the answer below could run on an empty list.
    ASSERT_EQ(f.alerts.shown.size(), 1U);
    f.alerts.answer(1, true);
    EXPECT_EQ(f.model->selectedAll.size(), 1U);
    EXPECT_FALSE(f.stored("SelectAllAwarenessDownloads"));
    // Dismissed without a button (Esc): the same.
    f.selectAll(DisplayElement::downloads);
    // The index -1 stands for no button. The tick is passed as true to show that a tick alone
    // stores nothing.
    f.alerts.answer(-1, true);
    EXPECT_EQ(f.model->selectedAll.size(), 1U);
    EXPECT_FALSE(f.stored("SelectAllAwarenessDownloads"));

    // OK with the tick: selected and suppressed for this category only.
    f.selectAll(DisplayElement::downloads);
    f.alerts.answer(0, true);
    EXPECT_EQ(f.model->selectedAll.size(), 2U);
    EXPECT_TRUE(f.stored("SelectAllAwarenessDownloads"));
    f.selectAll(DisplayElement::downloads);
    EXPECT_TRUE(f.alerts.shown.empty()) << "suppressed: no alert";
    // Three selections so far: the unticked OK, the ticked OK, and this one that went through
    // without asking.
    EXPECT_EQ(f.model->selectedAll.size(), 3U);
    f.selectAll(DisplayElement::screenshots);
    EXPECT_EQ(f.alerts.shown.size(), 1U) << "another category still asks";
    // Clears the screenshots alert, so the count of one at the end can come from the downloads
    // question alone.
    f.alerts.answer(1, false);
    // The keys of the two group warnings are checked as well, since a ticked category must not
    // silence them.
    for (const char* other :
         {"SelectAllAwarenessBiggestFiles", "SelectAllAwarenessScreenshots",
          SelectAllAwarenessAlertManager::sameNameFilesGroupKey, SelectAllAwarenessAlertManager::photoSessionGroupKey})
        EXPECT_FALSE(f.stored(other)) << other;

    // A reset of the warnings elsewhere is seen at the next question.
    f.defaults->removeObject("SelectAllAwarenessDownloads");
    f.selectAll(DisplayElement::downloads);
    EXPECT_EQ(f.alerts.shown.size(), 1U);
}

TEST(SelectAllWarnings, WithoutAWindowModelOrCategoryNothingIsSelected)
{
    WarningsFixture f;
    // With Large Files suppressed and Downloads not, the two calls below cover both paths without
    // a window.
    f.defaults->setObject("SelectAllAwarenessBiggestFiles", true);
    // No window: false, even though the warning is suppressed.
    f.selectAll(DisplayElement::biggestFiles, platform::WindowRef{});
    f.selectAll(DisplayElement::downloads, platform::WindowRef{});
    EXPECT_TRUE(f.alerts.shown.empty());
    EXPECT_TRUE(f.model->selectedAll.empty());
    // Starts empty, so an answer of false can be told from no answer at all. It is read right
    // after the call, so the refusal has to arrive before the call returns.
    std::optional<bool> answer;
    SelectAllAwarenessAlertManager::showForPhotoSession(f.alerts, platform::WindowRef{},
                                                        [&answer](bool value) { answer = value; });
    EXPECT_EQ(answer, false);

    // First no model, then no category; in both cases the user must not even be asked.
    SelectAllCommand::selectAll(nullptr, DisplayElement::downloads, f.alerts, kWindow);
    SelectAllCommand::selectAll(f.model, std::nullopt, f.alerts, kWindow);
    EXPECT_TRUE(f.alerts.shown.empty());
    EXPECT_TRUE(f.model->selectedAll.empty());

    // With a window the suppressed category selects at once.
    f.selectAll(DisplayElement::biggestFiles);
    // The same flag that had no effect without a window now lets the selection through silently.
    EXPECT_TRUE(f.alerts.shown.empty());
    EXPECT_EQ(f.model->selectedAll, std::vector<DisplayElement>{DisplayElement::biggestFiles});
}

TEST(SelectAllWarnings, TheGroupWarningsHaveTheirTextsAndFlags)
{
    WarningsFixture f;
    // Collects the answers of all three group questions in order, for the check at the end.
    std::vector<bool> answers;
    auto keep = [&answers](bool value) { answers.push_back(value); };
    SelectAllAwarenessAlertManager::showForSameNameGroup(f.alerts, kWindow, "report.pdf", keep);
    ASSERT_EQ(f.alerts.shown.size(), 1U);
    EXPECT_EQ(f.alerts.shown[0].alert.messageText, "Select All Files with the Same Name");
    EXPECT_EQ(f.alerts.shown[0].alert.informativeText,
              "Are you sure you want to remove all the files with the name report.pdf?");
    f.alerts.answer(0, true);
    EXPECT_TRUE(f.stored("SelectAllAwarenessSameNameFilesGroup"));

    SelectAllAwarenessAlertManager::showForPhotoSession(f.alerts, kWindow, keep);
    // The ticked OK above silenced the same-name warning, yet this one still appears.
    ASSERT_EQ(f.alerts.shown.size(), 1U) << "the photo-series warning has its own flag";
    EXPECT_EQ(f.alerts.shown[0].alert.messageText, "Select All Photos in the Photo Series");
    EXPECT_EQ(f.alerts.shown[0].alert.informativeText,
              "Are you sure you want to remove all the photo files in the current Photo Series?");
    f.alerts.answer(1, false);
    // A different file name is used on purpose: the flag covers the same-name warning as a whole,
    // not one name.
    SelectAllAwarenessAlertManager::showForSameNameGroup(f.alerts, kWindow, "other.txt", keep);
    EXPECT_TRUE(f.alerts.shown.empty());
    // True for OK, false for Cancel, and true again for the suppressed question, which counts as a
    // yes.
    EXPECT_EQ(answers, (std::vector<bool>{true, false, true}));
}

// The real alert: the message box's own check box, and every text plain
// (a group's name or a path may look like markup or a link).
TEST(SelectAllWarnings, TheMessageBoxOffersTheCheckBoxAndShowsNamesAsPlainText)
{
    // Qt widgets need an application object, and this test has no fixture to bring one.
    application();
    auto queue = std::make_shared<foundation::ManualExecutor>();
    ui::QtAlertPresenter presenter(queue);
    QWidget window;
    window.show();
    const platform::WindowRef ref{&window};
    std::optional<std::pair<int, bool>> answer;
    presenter.beginSheetWithSuppression(
        ref, {"Select All <b>x</b>", "files named <a href=\"https://example.com\">y</a>?", {"OK", "Cancel"}},
        [&answer](int index, bool suppress) { answer = std::make_pair(index, suppress); });
    auto* box = window.findChild<QMessageBox*>(QStringLiteral("alert"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    ASSERT_NE(box->checkBox(), nullptr);
    EXPECT_FALSE(box->checkBox()->isChecked());
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    // QMessageBox has no accessor for this label, so it is found by the object name Qt gives it
    // internally.
    auto* informative = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
    ASSERT_NE(informative, nullptr);
    EXPECT_EQ(informative->textFormat(), Qt::PlainText);
    EXPECT_FALSE(informative->openExternalLinks());
    // Ticked before the click, because the click ends the alert and the box is read for the
    // answer.
    box->checkBox()->setChecked(true);
    // The button is found by its text, since the order of message box buttons can depend on the
    // platform.
    for (QAbstractButton* button : box->buttons())
        if (button->text() == QStringLiteral("OK"))
            button->click();
    ASSERT_TRUE(answer.has_value());
    // Zero is the place of OK in the list passed in, not a Qt button code.
    EXPECT_EQ(*answer, std::make_pair(0, true));

    // The plain alert has no box; without a window the answer is a refusal.
    presenter.beginSheet(ref, {"m", "i", {"OK"}}, [](int) {});
    // The first box may still be a child of the window, so the last one in the list is taken as
    // the new one.
    auto boxes = window.findChildren<QMessageBox*>(QStringLiteral("alert"));
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_EQ(boxes.back()->checkBox(), nullptr);
    boxes.back()->buttons().front()->click();
    std::optional<std::pair<int, bool>> refused;
    presenter.beginSheetWithSuppression(platform::WindowRef{}, {"m", "i", {"OK"}},
                                        [&refused](int index, bool suppress) {
                                            refused = {index, suppress};
                                        });
    // The queue is run before the answer is read, so a refusal posted to it has arrived. It is -1
    // for no button and false for no tick.
    queue->runUntilIdle();
    EXPECT_EQ(refused, std::make_pair(-1, false));
}
