/*
 * Checks what the remove sheet shows and requests, from a missing list to a finished run, and the
 * questions it asks before anything is deleted for good. The tests take the model's and the user's
 * part: they set figures and announce them, click, and answer alerts through the recorded
 * completions, then compare the sheet with what the fakes noted. Order matters in two places. A
 * mode written to the defaults shows after the next refresh of the sheet, and work posted to the
 * main queue waits for settle(). Table cases mostly build a new harness each, so no stored mode or
 * recorded request carries over.
 */
#include "RemoveSheetHarness.h"

#include "ui/removal/sheet/RemovePermanentlyQuestion.h"
#include "ui/views/buttons/kinds/AccentButton.h"
#include "ui/views/buttons/kinds/CancelButton.h"
#include "ui/views/small/ColoredView.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>

#include <gtest/gtest.h>

using namespace tdl;
using namespace tdl::uitest;
using model::ContinuousUnfailableActionState;
using removal::RemoveListView;
using removal::RemoveMode;

namespace {

// The left button's enabled state and title are compared even when leftShown is false; a hidden
// button is expected to be disabled and to have an empty title.
struct Buttons {
    bool leftShown;
    bool leftEnabled;
    QString left;
    bool rightEnabled;
    QString right;
};

// The right button has no shown flag because it is expected in every state. isVisibleTo asks about
// visibility relative to the sheet, so the result does not depend on the sheet's own window being
// shown.
void expectButtons(RemoveSheetHarness& h, const Buttons& want)
{
    EXPECT_EQ(h.sheet().buttonLeft()->isVisibleTo(&h.sheet()), want.leftShown);
    EXPECT_EQ(h.sheet().buttonLeft()->isEnabled(), want.leftEnabled);
    EXPECT_EQ(h.sheet().buttonLeft()->title(), want.left);
    EXPECT_TRUE(h.sheet().buttonRight()->isVisibleTo(&h.sheet()));
    EXPECT_EQ(h.sheet().buttonRight()->isEnabled(), want.rightEnabled);
    EXPECT_EQ(h.sheet().buttonRight()->title(), want.right);
}

}  // namespace

TEST(RemoveSheet, WithoutAListItShowsNoDataAndOneClose)
{
    RemoveSheetHarness h;
    // The harness has already set a list, so this also covers taking an existing list away.
    h.presenter->setRemoveList(nullptr);
    EXPECT_EQ(h.title(), QStringLiteral("No Data"));
    expectButtons(h, {false, false, QString(), true, QStringLiteral("Close")});
    // Just the beginning and the end are compared, which leaves the unit between them open.
    EXPECT_TRUE(h.sizeText().startsWith(QStringLiteral("0 ")));
    EXPECT_TRUE(h.sizeText().endsWith(QStringLiteral("No Data")));
}

TEST(RemoveSheet, ConfirmingEnablesRemoveAndTheSelectionButtonsByTheSelection)
{
    struct Case {
        bool any;
        bool all;
    };
    // The fourth pair, all selected but none selected, contradicts itself and is left out.
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, false}}) {
        RemoveSheetHarness h;
        h.list->anySelected = c.any;
        h.list->allSelected = c.all;
        h.list->announce();
        SCOPED_TRACE(testing::Message() << "any " << c.any << " all " << c.all);
        EXPECT_EQ(h.title(), QStringLiteral("Confirm Removal"));
        expectButtons(h, {true, true, QStringLiteral("Cancel"), c.any, QStringLiteral("Move to Trash")});
        // Partly selected enables both buttons, fully selected just Deselect, and nothing selected
        // just Select. Remove needs at least one selected item.
        EXPECT_EQ(h.sheet().deselectButton()->isEnabled(), c.any);
        EXPECT_EQ(h.sheet().selectButton()->isEnabled(), !c.all);
        EXPECT_FALSE(h.sheet().progressBarContainerView()->isVisibleTo(&h.sheet()));
        EXPECT_TRUE(h.sheet().removeOptionButton()->isVisibleTo(&h.sheet()));
    }
}

TEST(RemoveSheet, SelectAllAndDeselectAllGoToTheList)
{
    RemoveSheetHarness h;
    // With everything selected the Select button is disabled, and a simulated click on it would
    // have no effect.
    h.list->allSelected = false;
    h.list->announce();
    h.click(h.sheet().selectButton());
    h.click(h.sheet().deselectButton());
    EXPECT_EQ(h.list->selectAllCalls, 1);
    EXPECT_EQ(h.list->deselectAllCalls, 1);
    // The model's answer: nothing selected now.
    h.list->anySelected = false;
    h.list->announce();
    EXPECT_FALSE(h.sheet().buttonRight()->isEnabled());
    EXPECT_FALSE(h.sheet().deselectButton()->isEnabled());
    EXPECT_TRUE(h.sheet().selectButton()->isEnabled());
}

TEST(RemoveSheet, ARunShowsItsProgressThenItsOutcome)
{
    RemoveSheetHarness h;
    h.click(h.sheet().buttonRight());
    // The fake answers the Trash question inside the click, but the sheet takes the answer up on
    // its main queue, so the start is recorded after this call.
    h.settle();
    ASSERT_EQ(h.list->starts.size(), 1u);
    EXPECT_EQ(h.list->starts[0].mode, RemoveMode::toTrash);
    EXPECT_TRUE(h.list->starts[0].consent.empty()) << "every item has a Trash: nothing is asked";
    EXPECT_TRUE(h.alerts->shown.empty());
    // Until the model reports the run, the sheet already shows it.
    EXPECT_EQ(h.title(), QStringLiteral("Processing Removal"));
    h.report(ContinuousUnfailableActionState::inProgress(0.25));
    EXPECT_EQ(h.title(), QStringLiteral("Processing Removal"));
    expectButtons(h, {false, false, QString(), false, QStringLiteral("Close")});
    EXPECT_TRUE(h.sheet().progressBarContainerView()->isVisibleTo(&h.sheet()));
    // The bar counts in thousandths: 0.25 of the run reads 250.
    EXPECT_EQ(h.sheet().progressBar()->value(), 250);
    // The casts give the three buttons one common pointer type, which the braced list needs.
    for (QWidget* hidden :
         {static_cast<QWidget*>(h.sheet().deselectButton()), static_cast<QWidget*>(h.sheet().selectButton()),
          static_cast<QWidget*>(h.sheet().removeOptionButton())})
        EXPECT_FALSE(hidden->isVisibleTo(&h.sheet()));
    EXPECT_TRUE(h.sizeText().endsWith(QStringLiteral("Removing")));
    EXPECT_TRUE(h.countText().endsWith(QStringLiteral("Removing")));
}

TEST(RemoveSheet, TheFinishedTitleAndButtonsFollowTheCounts)
{
    struct Case {
        int removed;
        int failed;
        QString title;
        bool retry;
        RemoveMode mode = RemoveMode::toTrash;
    };
    // Retry depends on the failures alone: {3, 1} and {0, 1} offer it, {1, 0} and {0, 0} do not.
    // The title counts the removed files, worded by the mode. With none removed, the number of
    // failures chooses between "file" and "files", and with neither it falls back to a neutral
    // sentence.
    const Case cases[] = {
        {3, 1, QStringLiteral("3 files were moved to the Trash"), true},
        {1, 0, QStringLiteral("1 file was moved to the Trash"), false},
        {2, 0, QStringLiteral("2 files were deleted"), false, RemoveMode::permanently},
        {1, 1, QStringLiteral("1 file was deleted"), true, RemoveMode::permanently},
        {0, 1, QStringLiteral("The selected file cannot be removed"), true},
        {0, 2, QStringLiteral("The selected files cannot be removed"), true},
        {0, 0, QStringLiteral("Removal process is completed"), false},
    };
    for (const Case& c : cases) {
        RemoveSheetHarness h;
        // No run is started in these cases, so the wording of the title follows the stored mode.
        // It is stored before report(), whose announcement refreshes the sheet.
        h.defaults->setObject("removeMode", foundation::StoredValue(static_cast<std::int64_t>(c.mode)));
        SCOPED_TRACE(c.title.toStdString());
        h.report(ContinuousUnfailableActionState::completed(), c.removed, c.failed);
        EXPECT_EQ(h.title(), c.title);
        if (c.retry)
            expectButtons(h, {true, true, QStringLiteral("Close"), true, QStringLiteral("Retry")});
        else
            expectButtons(h, {false, false, QString(), true, QStringLiteral("Close")});
        EXPECT_FALSE(h.sheet().progressBarContainerView()->isVisibleTo(&h.sheet()));
    }
}

TEST(RemoveSheet, TheFinishedStateAsksOnceForTheListAgainAndARetryAsksAgain)
{
    RemoveSheetHarness h;
    h.report(ContinuousUnfailableActionState::completed(), 1, 1);
    // Announces the same finished state a second time; the single entry in asked below shows that
    // the repetition does not ask again.
    h.list->announce();
    EXPECT_TRUE(h.listener->asked.empty()) << "reported on the next turn of the main queue";
    h.settle();
    ASSERT_EQ(h.listener->asked.size(), 1u);
    EXPECT_EQ(h.listener->asked[0], RemoveListView::plane);
    h.defaults->setObject("removeMode", foundation::StoredValue(std::int64_t(1)));
    // Writing to the defaults does not notify the sheet, so it is told to read the mode again.
    h.sheet().updateRemoveOptionButton();
    h.click(h.sheet().buttonRight());  // Retry
    ASSERT_EQ(h.alerts->shown.size(), 1u) << "a permanent run asks first";
    // Index 0 is the button that agrees to the removal; without this answer no run would start.
    h.alerts->shown.back().completion(0);
    h.settle();
    ASSERT_EQ(h.list->starts.size(), 1u);
    EXPECT_EQ(h.list->starts[0].mode, RemoveMode::permanently) << "the stored mode";
    h.report(ContinuousUnfailableActionState::inProgress(0.5), 1, 0);
    // This finish belongs to a new run, so the list is asked for once more and asked grows from 1
    // to 2.
    h.report(ContinuousUnfailableActionState::completed(), 2, 0);
    h.settle();
    EXPECT_EQ(h.listener->asked.size(), 2u);
    EXPECT_EQ(h.title(), QStringLiteral("2 files were deleted"));
}

TEST(RemoveSheet, TheStoredModeReadsAsTheTrashUnlessItIsOne)
{
    struct Case {
        std::optional<foundation::StoredValue> stored;
        RemoveMode mode;
        QString title;
    };
    // Just the integer 1 selects permanent removal. A missing value, an unknown number such as 7
    // and the text "1" all read as the Trash, the mode that can be undone. The titles here end in
    // a space, unlike those of the right button.
    const Case cases[] = {
        {std::nullopt, RemoveMode::toTrash, QStringLiteral("Move to Trash ")},
        {foundation::StoredValue(std::int64_t(1)), RemoveMode::permanently, QStringLiteral("Delete Permanently ")},
        {foundation::StoredValue(std::int64_t(7)), RemoveMode::toTrash, QStringLiteral("Move to Trash ")},
        {foundation::StoredValue(std::string("1")), RemoveMode::toTrash, QStringLiteral("Move to Trash ")},
    };
    for (const Case& c : cases) {
        RemoveSheetHarness h;
        if (c.stored)
            h.defaults->setObject("removeMode", *c.stored);
        h.sheet().updateRemoveOptionButton();
        EXPECT_EQ(h.sheet().storedRemoveMode(), c.mode);
        EXPECT_EQ(h.sheet().removeOptionButton()->title(), c.title);
        h.click(h.sheet().buttonRight());
        // A permanent run waits for the alert, so the alert has to be answered before a start can
        // be expected. A Trash run goes ahead unasked here because withoutTrash is empty.
        if (c.mode == RemoveMode::permanently) {
            ASSERT_EQ(h.alerts->shown.size(), 1u);
            h.alerts->shown.back().completion(0);
        }
        h.settle();
        ASSERT_EQ(h.list->starts.size(), 1u);
        EXPECT_EQ(h.list->starts[0].mode, c.mode);
        // Nothing of a permanent run goes to the Trash: the model is not asked which items have none.
        EXPECT_EQ(h.list->trashQuestions,
                  c.mode == RemoveMode::toTrash ? std::vector<RemoveMode>{c.mode} : std::vector<RemoveMode>{});
    }
}

TEST(RemoveSheet, ThePermanentModeReadsAsSuchAndAsksOnceWithNoAsTheDefault)
{
    struct Case {
        RemoveMode mode;
        QString button;
        bool destructive;
        bool noteShown;
    };
    const Case cases[] = {
        {RemoveMode::toTrash, QStringLiteral("Move to Trash"), false, false},
        {RemoveMode::permanently, QStringLiteral("Delete Permanently"), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button.toStdString());
        RemoveSheetHarness h;
        h.defaults->setObject("removeMode", foundation::StoredValue(static_cast<std::int64_t>(c.mode)));
        h.list->announce();
        EXPECT_EQ(h.sheet().buttonRight()->title(), c.button);
        // The cast is unchecked and relies on the sheet creating its right button as an
        // AccentButton.
        EXPECT_EQ(static_cast<ui::AccentButton*>(h.sheet().buttonRight())->isDestructive(), c.destructive);
        // Found by its object name, so renaming the label in the sheet breaks this lookup. The
        // label exists in both modes and is merely hidden for the Trash, which is why its text is
        // compared in both.
        auto* note = h.sheet().findChild<QLabel*>(QStringLiteral("permanentNote"));
        ASSERT_TRUE(note);
        EXPECT_EQ(note->isVisibleTo(&h.sheet()), c.noteShown);
        EXPECT_TRUE(note->text().contains(QStringLiteral("will not go to the Trash")));
    }

    // The question: "No" is the default; answering it starts nothing.
    RemoveSheetHarness h;
    h.defaults->setObject("removeMode", foundation::StoredValue(std::int64_t(1)));
    h.list->announce();
    h.click(h.sheet().buttonRight());
    ASSERT_EQ(h.alerts->shown.size(), 1u);
    // Refers into the recorded alerts and is used up before the second click adds another one.
    const auto& question = h.alerts->shown.back().alert;
    // The 3 comes from the count that makeList sets, not from counting rows.
    EXPECT_EQ(question.messageText, "Permanently delete 3 files?");
    EXPECT_NE(question.informativeText.find("This cannot be undone."), std::string::npos);
    ASSERT_EQ(question.buttons.size(), 2u);
    // defaultButton is an index into buttons. The default is the answer that removes nothing, so
    // confirming by habit deletes no file.
    EXPECT_EQ(question.buttons[question.defaultButton], "No");
    h.alerts->shown.back().completion(1);
    h.settle();
    EXPECT_TRUE(h.list->starts.empty());
    EXPECT_TRUE(h.list->trashQuestions.empty());
    // Declining leaves the sheet ready for another try, which the second click below makes use of.
    EXPECT_EQ(h.title(), QStringLiteral("Confirm Removal"));
    // Asked again, "Delete Permanently" starts one permanent run, with no second question.
    h.click(h.sheet().buttonRight());
    ASSERT_EQ(h.alerts->shown.size(), 2u);
    h.alerts->shown.back().completion(0);
    h.settle();
    ASSERT_EQ(h.list->starts.size(), 1u);
    EXPECT_EQ(h.list->starts[0].mode, RemoveMode::permanently);
    // Still the two alerts from the two clicks: agreeing to a permanent run does not lead to the
    // question about items without a Trash.
    EXPECT_EQ(h.alerts->shown.size(), 2u);
}

TEST(RemoveSheet, TheModeMenuMarksTheStoredModeAndWritesOnlyAChange)
{
    RemoveSheetHarness h;
    QMenu* menu = h.sheet().sortMenu();
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Move to Trash"));
    EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("Delete Permanently"));
    // The check marks are refreshed when the menu is about to open. The menu is not opened in this
    // test, so the call is made by hand, here and again after the change.
    h.sheet().menuWillOpen();
    EXPECT_TRUE(menu->actions()[0]->isChecked());
    EXPECT_FALSE(menu->actions()[1]->isChecked());
    menu->actions()[0]->trigger();
    EXPECT_FALSE(h.defaults->objectForKey("removeMode")) << "the same mode writes nothing";
    menu->actions()[1]->trigger();
    const auto stored = h.defaults->objectForKey("removeMode");
    // Stops the test before the value is read from an empty optional.
    ASSERT_TRUE(stored);
    EXPECT_EQ(std::get<std::int64_t>(stored->value), 1);
    EXPECT_EQ(h.sheet().removeOptionButton()->title(), QStringLiteral("Delete Permanently "));
    h.sheet().menuWillOpen();
    EXPECT_TRUE(menu->actions()[1]->isChecked());
}

TEST(RemoveSheet, SegmentsGiveTheirViewModeAndAnyOtherGivesThePlainList)
{
    EXPECT_EQ(ui::RemoveViewController::viewModeForSegment(0), RemoveListView::outline);
    EXPECT_EQ(ui::RemoveViewController::viewModeForSegment(1), RemoveListView::folders);
    EXPECT_EQ(ui::RemoveViewController::viewModeForSegment(2), RemoveListView::plane);
    // Segment 2 is the plain list, and an index beyond the segments gives the same mode.
    EXPECT_EQ(ui::RemoveViewController::viewModeForSegment(3), RemoveListView::plane);
    RemoveSheetHarness h;
    EXPECT_TRUE(h.sheet().viewModeSegment(RemoveListView::plane)->isChecked());
    // The harness's list starts as plane, so this click is a real change, and it reaches the
    // listener without settle().
    h.click(h.sheet().viewModeSegment(RemoveListView::folders));
    ASSERT_EQ(h.listener->asked.size(), 1u);
    EXPECT_EQ(h.listener->asked[0], RemoveListView::folders);
}

// ---- the permanent-removal question

TEST(RemovePermanentlyQuestion, NamesOneItemOrCountsSeveralAndSaysTheRestGoToTheTrash)
{
    // inRun is the size of the whole run, including the paths that have no Trash.
    struct Case {
        std::vector<std::string> paths;
        int inRun;
        std::string text;
    };
    // One path is named by its last component, several are counted. The closing line covers the
    // rest of the run: 5 less 2 gives "other 3 items", 2 less 1 gives "other item", and 2 less 2
    // gives no line. A line break in a file name is dropped, so the name cannot add a line to the
    // question, while "<i>" stays as plain characters.
    const Case cases[] = {
        {{"/media/usb/photo.jpg"},
         1,
         "\"photo.jpg\" cannot be moved to Trash.\nWould you like to remove \"photo.jpg\"?\n"
         "You cannot undo this action."},
        {{"/media/usb/a", "/media/usb/b"},
         2,
         "2 items cannot be moved to Trash.\nWould you like to remove \"2\" items?\nYou cannot undo this action."},
        {{"/media/usb/a", "/media/usb/b"},
         5,
         "2 items cannot be moved to Trash.\nWould you like to remove \"2\" items?\nYou cannot undo this action.\n"
         "The other 3 items are moved to the Trash."},
        {{"/media/usb/<i>x\ny.jpg"},
         2,
         "\"<i>xy.jpg\" cannot be moved to Trash.\nWould you like to remove \"<i>xy.jpg\"?\n"
         "You cannot undo this action.\nThe other item is moved to the Trash."},
    };
    for (const Case& c : cases) {
        const auto content = ui::removePermanentlyQuestionContent(c.paths, c.inRun);
        EXPECT_EQ(content.messageText, "Cannot move to Trash");
        EXPECT_EQ(content.informativeText, c.text);
        // This order gives the indexes that the tests below pass to the completion: 0 for Yes and
        // 1 for No.
        EXPECT_EQ(content.buttons, (std::vector<std::string>{"Yes", "No"}));
    }
}

// The sheet asks the model which items have no usable Trash, asks the user
// about those, and only then starts the run, with the answer.
TEST(RemovePermanentlyQuestion, TheQuestionComesBeforeTheRunAndTheRunStartsWithTheAnswer)
{
    struct Case {
        int button;
        removal::PermanentRemovalConsent consent;
    };
    const std::vector<std::string> withoutTrash{"/media/usb/a", "/media/usb/b"};
    // "No" refuses the permanent removal, not the run: the run still starts in Trash mode, with an
    // empty consent. An index that belongs to no button, -1, counts as a refusal too.
    for (const Case& c : {Case{0, withoutTrash}, Case{1, {}}, Case{-1, {}}}) {
        RemoveSheetHarness h;
        h.list->withoutTrash = withoutTrash;
        h.click(h.sheet().buttonRight());
        h.settle();
        ASSERT_EQ(h.alerts->shown.size(), 1u);
        EXPECT_TRUE(h.list->starts.empty()) << "no run while the question is open";
        // The sheet has to stay while the question is open, since the answer still needs it to
        // start the run.
        EXPECT_FALSE(h.sheet().canDismiss());
        EXPECT_EQ(h.alerts->shown[0].window.handle, h.sheet().window());
        EXPECT_NE(h.alerts->shown[0].alert.informativeText.find("2 items cannot be moved to Trash."),
                  std::string::npos);
        // The harness's list counts 3 files and two have no Trash, which leaves one.
        EXPECT_NE(h.alerts->shown[0].alert.informativeText.find("The other item is moved to the Trash."),
                  std::string::npos);
        h.alerts->shown[0].completion(c.button);
        // The start is recorded inside the completion; no settle() comes between the answer and
        // the run.
        ASSERT_EQ(h.list->starts.size(), 1u) << "button " << c.button;
        EXPECT_EQ(h.list->starts[0].mode, RemoveMode::toTrash);
        EXPECT_EQ(h.list->starts[0].consent, c.consent) << "button " << c.button;
    }
}

// While the alert is up the model queue is free: it serves a rescan or the
// sidebar's figures, and the run starts only with the user's answer.
TEST(RemovePermanentlyQuestion, TheModelQueueServesOtherRequestsWhileTheQuestionIsOpen)
{
    RemoveSheetHarness h;
    // A queue apart from the sheet's main queue, so the test decides when the model answers.
    auto modelQueue = std::make_shared<foundation::ManualExecutor>();
    h.list->modelQueue = modelQueue;
    h.list->withoutTrash = {"/media/usb/a"};
    h.click(h.sheet().buttonRight());
    // Exactly one task, the answer to the Trash question. The sheet gets it through its own main
    // queue, so settle() has to follow before the alert appears.
    EXPECT_EQ(modelQueue->runUntilIdle(), 1u);
    h.settle();
    ASSERT_EQ(h.alerts->shown.size(), 1u);
    bool served = false;
    modelQueue->async([&] { served = true; });
    // The queue is idle again although the alert is open, so a request posted now is served before
    // the user has answered.
    EXPECT_EQ(modelQueue->runUntilIdle(), 1u);
    EXPECT_TRUE(served);
    EXPECT_TRUE(h.list->starts.empty());
    h.alerts->shown[0].completion(0);
    ASSERT_EQ(h.list->starts.size(), 1u);
    EXPECT_EQ(h.list->starts[0].consent, (removal::PermanentRemovalConsent{"/media/usb/a"}));
}

// A sheet that goes before the model's answer reaches it starts nothing.
TEST(RemovePermanentlyQuestion, ASheetGoneBeforeTheAnswerStartsNoRun)
{
    RemoveSheetHarness h;
    auto modelQueue = std::make_shared<foundation::ManualExecutor>();
    h.list->modelQueue = modelQueue;
    h.list->withoutTrash = {"/media/usb/a"};
    h.click(h.sheet().buttonRight());
    // Falls between the question and its answer, which still waits in modelQueue. The harness
    // holds the list and the alerts itself, so they can be examined afterwards, but sheet() and
    // title() go through the presenter and must not be used from here on.
    h.presenter.reset();
    // Delivers the late answer, and settle() then runs whatever it posted to the main queue. Both
    // are needed for the empty results below to prove anything.
    modelQueue->runUntilIdle();
    h.settle();
    EXPECT_TRUE(h.alerts->shown.empty());
    EXPECT_TRUE(h.list->starts.empty());
}
