/*
 * Drives the selection bar through its whole life on a shown window, with fakes standing in for
 * the page, the sheet slot and the remove sheet. A report from the bag changes what the bar shows,
 * and a press of Next asks the generator for a list, which the test answers by hand to decide when
 * and how the request ends. An answered list becomes a sheet in the fake container, and the bar
 * counts as opening until the slide-in has ended. The page and the bar may both disappear between
 * a request and its answer, so several tests drop one of them midway.
 */
#include "ui/pages/selection/SelectionStatePresenterImpl.h"

#include "ui/frame/FilesSizePresenterImpl.h"
#include "ui/shell/MainMenuResponderObject.h"
#include "ui/views/buttons/kinds/ReviewAndRemoveButton.h"

#include "ui/pages/selection/SelectionFakes.h"
#include "ui/support/UiTestApplication.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tdl;
using namespace tdl::uitest;
using model::DisplayElement;
using ui::SelectionStatePresenterImpl;

namespace {

// A bar on a shown window, over fakes of the page, the sheet slot and the
// remove sheet.
struct BarFixture : WithApplication {
    // The environment's callbacks capture this, so a fixture has to stay where it was built and
    // must not be copied or moved.
    BarFixture()
    {
        SelectionStatePresenterImpl::Environment environment;
        environment.sheetContainer = [this]() -> ui::SheetContainerPresenter* { return &sheets; };
        // Sheets are kept in the order they were made, so a test can count them and look at the
        // list they were given.
        environment.makeRemovePresenter = [this] {
            auto sheet = std::make_shared<FakeRemovePresenter>();
            made.push_back(sheet);
            return sheet;
        };
        // Only the weak pointer is kept, so the registration does not prolong the bar's life; the
        // counter shows that it took place.
        environment.setDeselectValidator = [this](std::weak_ptr<ui::MainMenuResponderObjectDeselectValidator> v) {
            deselectValidator = std::move(v);
            ++registrations;
        };
        bar = SelectionStatePresenterImpl::create(std::move(environment));
        bar->configure(model, DisplayElement::downloads);
        bar->setSelectionState(bag, generator);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(bar->view());
        window.resize(700, 50);
        window.show();
    }

    ui::ReviewAndRemoveButton& next() const { return bar->viewController().nextBtn(); }
    // The cast is to a reference, so a presenter of another class throws std::bad_cast instead of
    // giving a null pointer to follow.
    QLabel& sizeNumber() const
    {
        return dynamic_cast<ui::FilesSizePresenterImpl&>(bar->selectedPresenter()).viewController().sizeField();
    }
    QLabel& sizeUnit() const
    {
        return dynamic_cast<ui::FilesSizePresenterImpl&>(bar->selectedPresenter()).viewController().sizeMetricField();
    }
    // The count uses the same presenter class as the size, so its number sits in the size field
    // and its word, such as "File", in the metric field.
    QLabel& countNumber() const
    {
        return dynamic_cast<ui::FilesSizePresenterImpl&>(bar->selectedCountPresenter()).viewController().sizeField();
    }
    QLabel& countUnit() const
    {
        return dynamic_cast<ui::FilesSizePresenterImpl&>(bar->selectedCountPresenter())
            .viewController()
            .sizeMetricField();
    }

    QWidget window;
    std::shared_ptr<FakePageModelGateway> model = std::make_shared<FakePageModelGateway>();
    std::shared_ptr<FakeSelectionBagInfo> bag = std::make_shared<FakeSelectionBagInfo>();
    std::shared_ptr<FakeRemoveListGenerator> generator = std::make_shared<FakeRemoveListGenerator>();
    FakeSheetContainer sheets;
    std::vector<std::shared_ptr<FakeRemovePresenter>> made;
    std::weak_ptr<ui::MainMenuResponderObjectDeselectValidator> deselectValidator;
    int registrations = 0;
    // Declared last and therefore destroyed first, while the sheets, the bag and the other members
    // its callbacks use still exist.
    std::shared_ptr<SelectionStatePresenterImpl> bar;
};

}  // namespace

// Goes from nothing selected to one file and back, then swaps the bag for another.
TEST(SelectionStateBar, ShowsTheSelectionAndEnablesNextOnlyWhileSomethingIsSelected)
{
    BarFixture f;
    auto& vc = f.bar->viewController();
    EXPECT_TRUE(vc.isDetailsHidden());
    EXPECT_TRUE(vc.selectedContainerView()->isHidden());
    EXPECT_TRUE(vc.totalContainerView()->isHidden());
    EXPECT_TRUE(vc.separator()->isHidden());
    EXPECT_FALSE(f.next().isEnabled());

    f.bag->report(1, 2'345'678);
    EXPECT_FALSE(vc.selectedContainerView()->isHidden());
    EXPECT_FALSE(vc.totalContainerView()->isHidden());
    EXPECT_FALSE(vc.separator()->isHidden());
    EXPECT_TRUE(f.next().isEnabled());
    // Units are decimal: 2'345'678 / 1'000'000 = 2.345678, rounded to 2.35. Units of 1024 would
    // give 2.24.
    EXPECT_EQ(f.sizeNumber().text(), QStringLiteral("2.35"));
    EXPECT_EQ(f.sizeUnit().text(), QStringLiteral("MB"));
    EXPECT_EQ(f.countNumber().text(), QStringLiteral("1"));
    EXPECT_EQ(f.countUnit().text(), QStringLiteral("File"));
    EXPECT_EQ(f.bar->selectedPresenter().fileState(), QStringLiteral("Selected"));
    EXPECT_EQ(f.bar->selectedCountPresenter().fileState(), QStringLiteral("Selected"));

    f.bag->report(0, 0);
    EXPECT_TRUE(vc.selectedContainerView()->isHidden());
    EXPECT_FALSE(f.next().isEnabled());

    // A new summary replaces the old one, which the bar no longer follows.
    auto other = std::make_shared<FakeSelectionBagInfo>();
    // The totals are set directly and not reported, so a bar showing 3 must have read them when it
    // was given the bag.
    other->count = 3;
    other->size = 3000;
    f.bar->setSelectionState(other, f.generator);
    EXPECT_EQ(f.countNumber().text(), QStringLiteral("3"));
    f.bag->report(1, 5);
    EXPECT_EQ(f.countNumber().text(), QStringLiteral("3"));
}

// Next sends one remove-list request however often it is pressed while the
// first is under way, and hands the answer to one sheet.
TEST(SelectionStateBar, NextMakesOneRequestAndOneSheetEvenWhenPressedRepeatedly)
{
    BarFixture f;
    f.bag->report(2, 4000);
    // The double click and the two keys all come before the answer, so they have to share one
    // request.
    QTest::mouseDClick(&f.next(), Qt::LeftButton);
    // Keys are single presses each: the button lets both through.
    QTest::keyClick(&f.next(), Qt::Key_Space);
    QTest::keyClick(&f.next(), Qt::Key_Space);
    ASSERT_EQ(f.generator->generated.size(), 1U);
    EXPECT_TRUE(f.bar->isOpening());

    auto list = std::make_shared<FakeRemoveList>();
    // Answering takes the request off the fake's queue, which is why the queue is empty again
    // further down.
    f.generator->answerGenerate(list);
    ASSERT_EQ(f.made.size(), 1U);
    EXPECT_EQ(f.made[0]->list, list);
    EXPECT_EQ(f.sheets.sheetPresenter(), f.made[0]);
    EXPECT_EQ(f.made[0]->listeners().count(), 1U);
    // Until the slide-in has ended, Next still does nothing.
    EXPECT_TRUE(f.bar->isOpening());
    QTest::keyClick(&f.next(), Qt::Key_Space);
    EXPECT_TRUE(f.generator->generated.empty());
    // The end of the slide-in, not the arrival of the list, clears the opening state.
    f.sheets.endSlideIn();
    EXPECT_FALSE(f.bar->isOpening());

    // With the sheet up, Next asks again but opens nothing over it.
    QTest::keyClick(&f.next(), Qt::Key_Space);
    ASSERT_EQ(f.generator->generated.size(), 1U);
    // The request is allowed this time because the opening state is clear. The answer then finds
    // the container occupied, so the list is dropped and the state is cleared again.
    f.generator->answerGenerate(std::make_shared<FakeRemoveList>());
    EXPECT_EQ(f.made.size(), 1U) << "no second sheet is made";
    EXPECT_EQ(f.sheets.presentCalls, 1);
    EXPECT_EQ(f.sheets.sheetPresenter(), f.made[0]);
    EXPECT_FALSE(f.bar->isOpening()) << "Next stays usable";
}

// Goes through the ways an attempt can fail: a null list, a hidden window, a page that is gone and
// a bar that is gone. While the bar exists, the opening state must be cleared after a failure, or
// Next would stay blocked.
TEST(SelectionStateBar, AnAttemptThatEndsWithoutASheetLeavesNextUsable)
{
    BarFixture f;
    f.bag->report(1, 10);
    // No list from the page.
    QTest::keyClick(&f.next(), Qt::Key_Space);
    f.generator->answerGenerate(nullptr);
    EXPECT_FALSE(f.bar->isOpening());
    EXPECT_TRUE(f.made.empty());
    QTest::keyClick(&f.next(), Qt::Key_Space);
    EXPECT_EQ(f.generator->generated.size(), 1U) << "a new press asks again";

    // The bar left the window before the answer came.
    f.window.hide();
    // This answers the request made by the second key press, which was still open when the window
    // was hidden.
    f.generator->answerGenerate(std::make_shared<FakeRemoveList>());
    EXPECT_FALSE(f.bar->isOpening());
    EXPECT_TRUE(f.made.empty());
    f.window.show();

    // The page went away: nothing is started.
    f.bar->nextPressed();
    // Ends the attempt first, so the next press is stopped by the missing generator and not by a
    // request still under way.
    f.generator->answerGenerate(nullptr);
    // The fixture holds the owning pointer, so this reset ends the generator; the bar must not
    // keep it alive.
    f.generator.reset();
    f.bar->nextPressed();
    EXPECT_FALSE(f.bar->isOpening());

    // The bar went away before the answer: the answer is dropped.
    auto generator = std::make_shared<FakeRemoveListGenerator>();
    // The test owns this generator itself, so it can still deliver an answer after the bar is
    // destroyed.
    f.bar->setSelectionState(f.bag, generator);
    f.bar->nextPressed();
    f.bar.reset();
    generator->answerGenerate(std::make_shared<FakeRemoveList>());
    EXPECT_TRUE(f.made.empty());
}

// Reaching zero files is not enough for the listener to be told; the bag must also say that all
// were removed.
TEST(SelectionStateBar, TellsItsListenerWhenARemovalTookEveryFile)
{
    BarFixture f;
    auto listener = std::make_shared<FakeFullRemoveActionListener>();
    f.bar->setRemoveActionsListener(listener);
    EXPECT_EQ(f.bar->removeActionsListener(), listener);
    f.bag->report(3, 3000);
    f.bag->max = 0;
    f.bag->report(0, 0);
    EXPECT_TRUE(listener->removed.empty()) << "an empty category is not a full removal";

    // The listener replaces the page, and with it the bar, while it is told.
    listener->onRemoved = [&f] { f.bar.reset(); };
    // The report repeats the zeros from above, so only this flag can make the difference. The
    // listener destroys the bar from inside the call, so the bar must not touch its own members
    // once the listener returns.
    f.bag->allRemoved = true;
    f.bag->report(0, 0);
    // The element is the one the fixture passed to configure.
    EXPECT_EQ(listener->removed, std::vector<DisplayElement>{DisplayElement::downloads});
    EXPECT_EQ(f.bar, nullptr);
}

TEST(SelectionStateBar, AViewModeChangeOfTheSheetRebuildsTheListThroughThePage)
{
    BarFixture f;
    std::vector<std::shared_ptr<displaylists::RemoveViewRepresentation>> received;
    auto keep = [&received](std::shared_ptr<displaylists::RemoveViewRepresentation> list) {
        received.push_back(std::move(list));
    };
    f.bar->removeListViewModeChanged(removal::RemoveListView::folders, keep);
    ASSERT_EQ(f.generator->updates.size(), 1U);
    EXPECT_EQ(f.generator->updates.front().first, removal::RemoveListView::folders);
    auto rebuilt = std::make_shared<FakeRemoveList>(removal::RemoveListView::folders);
    // Runs the stored completion as the page would; the rebuilt list must reach the caller as the
    // same object.
    f.generator->updates.front().second(rebuilt);
    ASSERT_EQ(received.size(), 1U);
    EXPECT_EQ(received[0], rebuilt);

    // Without the page the sheet is still answered, with no list.
    f.generator.reset();
    // The completion runs at once with null. Without it the sheet would go on waiting for a list.
    f.bar->removeListViewModeChanged(removal::RemoveListView::plane, keep);
    ASSERT_EQ(received.size(), 2U);
    EXPECT_EQ(received[1], nullptr);
}

// Changes one condition at a time: the validator, the selection, an open sheet and the bar's
// visibility. The action is enabled only when all of them allow it.
TEST(SelectionStateBar, AnswersDeselectAllForTheMainMenu)
{
    BarFixture f;
    // A lower bound, because showing the bar may register it more than once.
    EXPECT_GE(f.registrations, 1) << "the shown bar registered itself";
    EXPECT_EQ(f.deselectValidator.lock(), f.bar);
    bool sheet = false;
    ui::MainMenuResponderObject::Environment environment;
    // Captured by reference, so changing the variable later changes what the responder sees.
    environment.hasSheet = [&sheet] { return sheet; };
    // The menu bar owns its responder.
    auto& responder = *new ui::MainMenuResponderObject(environment);
    std::unique_ptr<QMenuBar> menuBar(responder.menuBar());
    QAction* deselect = responder.actionFor(ui::MainMenuActionType::deselectAll);
    ASSERT_NE(deselect, nullptr);
    EXPECT_FALSE(deselect->isEnabled()) << "no validator";
    responder.setDeselectValidator(f.bar);
    EXPECT_FALSE(deselect->isEnabled()) << "nothing selected";
    f.bag->report(1, 100);
    // The action is validated again after a change, so its enabled state reflects the new
    // condition.
    responder.validate(deselect);
    EXPECT_TRUE(deselect->isEnabled());
    sheet = true;
    responder.validate(deselect);
    EXPECT_FALSE(deselect->isEnabled()) << "a sheet is up";
    sheet = false;
    f.window.hide();
    responder.validate(deselect);
    EXPECT_FALSE(deselect->isEnabled()) << "the bar is not on screen";
}
