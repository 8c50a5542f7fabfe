/*
 * Drives the group selection panel with simulated clicks and key presses, then the two strategies
 * by direct calls, and checks which requests go out and when the buttons may be used. A press goes
 * from a button through the current strategy to the listeners, which are handed a completion;
 * running it makes the buttons follow the permissions again. The recording doubles keep
 * completions instead of running them, so a test decides when a request ends. Permissions have to
 * be written before a click, since they start out false and a permission write is what enables a
 * button the first time.
 */
#include "ui/pages/groupselection/GroupAutoselectionStrategy.h"
#include "ui/pages/groupselection/GroupSelectAllStrategy.h"
#include "ui/pages/groupselection/GroupSelectionActionsPresenterImpl.h"
#include "ui/views/buttons/CustomButton.h"

#include "ui/support/UiTestApplication.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace tdl;
using ui::GroupMultiSelectionPanelType;

namespace {

// The file pane as the panel sees it: keeps each request and its completion.
struct RecordingPane final : ui::GroupSelectionActionsPresenterListener {
    void deselectAllInGroup(Completion completion) override { record("deselect", std::move(completion)); }
    void autoSelectInGroup(Completion completion) override { record("auto-select", std::move(completion)); }
    void selectAllInGroup(Completion completion) override { record("select all", std::move(completion)); }
    // Both vectors grow together, so a request and its completion share an index. Nothing is run
    // here: the request stays open until finish() is called with that index.
    void record(std::string request, Completion completion)
    {
        requests.push_back(std::move(request));
        completions.push_back(std::move(completion));
    }
    // Indexes count from the first request of the whole test, not from the last click. at() throws
    // for a request that was never made, so the test fails instead of reading past the end.
    void finish(std::size_t index = 0) { completions.at(index)(); }

    std::vector<std::string> requests;
    std::vector<Completion> completions;
};

// The application base is constructed before the members, which matters because Qt needs a
// QApplication before the panel can create widgets.
struct PanelFixture : uitest::WithApplication {
    explicit PanelFixture(GroupMultiSelectionPanelType type)
        : panel(ui::GroupSelectionActionsPresenterImpl::create(type))
    {
        // Members are initialised before this body runs, so pane already exists although it is
        // declared after panel.
        panel->listeners().add(pane);
        panel->view()->resize(360, 43);
        // The panel is really shown because Qt gives keyboard focus only to visible widgets, and
        // the keyboard test depends on it.
        panel->view()->show();
    }
    // One button serves both panel kinds: in a select-all panel this same button carries the title
    // "Select All".
    ui::CustomButton& apply() const { return panel->viewController().autoSelectButton(); }
    ui::CustomButton& deselect() const { return panel->viewController().deselectButton(); }
    // Writes all three permissions, so a test can use it without caring which one its panel kind
    // follows.
    void allow(bool value)
    {
        panel->setCanPerformDeselectAction(value);
        panel->setCanPerformAutoSelectAction(value);
        panel->setCanPerformSelectAllAction(value);
    }

    std::shared_ptr<ui::GroupSelectionActionsPresenterImpl> panel;
    std::shared_ptr<RecordingPane> pane = std::make_shared<RecordingPane>();
};

// One row for each panel kind. The setters are stored as member pointers so that a single test
// body can write either permission through the same expression.
struct PanelCase {
    GroupMultiSelectionPanelType type;
    const char* title;
    const char* applyRequest;
    // The permission the apply button follows.
    void (ui::GroupSelectionActionsPresenter::*applyPermission)(bool);
    // The permission that belongs to the other panel kind. Writing it refreshes the buttons but
    // must not enable this panel's apply button.
    void (ui::GroupSelectionActionsPresenter::*otherPermission)(bool);
};

// The rows mirror each other: the setter that enables one panel is the one without effect in the
// other, so mixing up the two permissions would fail in both rows.
const PanelCase kPanels[] = {
    {GroupMultiSelectionPanelType::autoselect, "Auto Select", "auto-select",
     &ui::GroupSelectionActionsPresenter::setCanPerformAutoSelectAction,
     &ui::GroupSelectionActionsPresenter::setCanPerformSelectAllAction},
    {GroupMultiSelectionPanelType::selectAll, "Select All", "select all",
     &ui::GroupSelectionActionsPresenter::setCanPerformSelectAllAction,
     &ui::GroupSelectionActionsPresenter::setCanPerformAutoSelectAction},
};

TEST(GroupSelectionActions, EachPanelTypeTitlesItsButtonAndFollowsItsOwnPermission)
{
    for (const PanelCase& c : kPanels) {
        SCOPED_TRACE(c.title);
        // A new panel for each row, since the checks below start from permissions that are still
        // false.
        PanelFixture f(c.type);
        EXPECT_EQ(f.apply().title().toStdString(), c.title);
        EXPECT_EQ(f.deselect().title(), QStringLiteral("Deselect"));
        EXPECT_FALSE(f.panel->canPerformDeselectAction());
        EXPECT_FALSE(f.panel->canPerformAutoSelectAction());
        EXPECT_FALSE(f.panel->canPerformSelectAllAction());

        // The first write makes both buttons follow the permissions (all false).
        (f.panel.get()->*c.otherPermission)(true);
        EXPECT_FALSE(f.apply().isEnabled()) << "the other kind's permission does not enable this button";
        EXPECT_FALSE(f.deselect().isEnabled());
        (f.panel.get()->*c.applyPermission)(true);
        EXPECT_TRUE(f.apply().isEnabled());
        EXPECT_FALSE(f.deselect().isEnabled());
        f.panel->setCanPerformDeselectAction(true);
        EXPECT_TRUE(f.deselect().isEnabled());
        (f.panel.get()->*c.applyPermission)(false);
        EXPECT_FALSE(f.apply().isEnabled());
        EXPECT_TRUE(f.deselect().isEnabled());

        (f.panel.get()->*c.applyPermission)(true);
        // Both permissions are true by now. The second click still gets through while the first
        // request is open, because a click disables just the button that was pressed.
        QTest::mouseClick(&f.apply(), Qt::LeftButton);
        QTest::mouseClick(&f.deselect(), Qt::LeftButton);
        EXPECT_EQ(f.pane->requests, (std::vector<std::string>{c.applyRequest, "deselect"}));
    }
}

// The permission stays true while a click keeps its button disabled, so the enabled state is more
// than a copy of the permission. The test walks through the ways that state ends: a completion
// with the permission still given, a completion after it was withdrawn, and a new permission
// write.
TEST(GroupSelectionActions, AClickDisablesItsButtonUntilTheRequestReportsBack)
{
    PanelFixture f(GroupMultiSelectionPanelType::autoselect);
    f.allow(true);
    QTest::mouseClick(&f.apply(), Qt::LeftButton);
    EXPECT_FALSE(f.apply().isEnabled()) << "no second request while the first runs";
    EXPECT_TRUE(f.deselect().isEnabled());
    // This click lands on a disabled button, so the count below stays at one.
    QTest::mouseClick(&f.apply(), Qt::LeftButton);
    EXPECT_EQ(f.pane->requests.size(), 1u);

    // Done, and the group may still be auto-selected: enabled again.
    f.pane->finish(0);
    EXPECT_TRUE(f.apply().isEnabled());

    // Done after the owner took the permission away: stays disabled.
    QTest::mouseClick(&f.deselect(), Qt::LeftButton);
    EXPECT_FALSE(f.deselect().isEnabled());
    f.panel->setCanPerformDeselectAction(false);
    // Index 1 is the deselect request, as index 0 was the apply click. The completion goes by the
    // permission as it is now, false, and not by the true it had at the click.
    f.pane->finish(1);
    EXPECT_FALSE(f.deselect().isEnabled());

    // A permission written with its old value still refreshes the buttons.
    QTest::mouseClick(&f.apply(), Qt::LeftButton);
    EXPECT_FALSE(f.apply().isEnabled());
    // This request is left open on purpose: writing true over true is enough to enable the button,
    // without any completion.
    f.panel->setCanPerformAutoSelectAction(true);
    EXPECT_TRUE(f.apply().isEnabled());
}

TEST(GroupSelectionActions, EveryListenerHearsThePressInOrderAndNoListenerMeansNoCompletion)
{
    PanelFixture f(GroupMultiSelectionPanelType::selectAll);
    auto second = std::make_shared<RecordingPane>();
    f.panel->listeners().add(second);
    f.allow(true);
    QTest::mouseClick(&f.apply(), Qt::LeftButton);
    // Asserted rather than expected, because second->finish() below needs completion 0 to exist.
    ASSERT_EQ(f.pane->requests, std::vector<std::string>{"select all"});
    ASSERT_EQ(second->requests, std::vector<std::string>{"select all"});
    // The first pane's completion is still open here, so the button does not wait for both
    // answers.
    second->finish();
    EXPECT_TRUE(f.apply().isEnabled()) << "either listener's completion refreshes";

    // Takes away both listeners, one by removing it and the other by giving up the test's
    // reference to it.
    f.panel->listeners().remove(f.pane);
    second.reset();
    QTest::mouseClick(&f.apply(), Qt::LeftButton);
    EXPECT_EQ(f.pane->requests.size(), 1u);
    // The click disables the button even when no one receives the request, and then no completion
    // exists that could enable it again.
    EXPECT_FALSE(f.apply().isEnabled()) << "nobody answers: disabled until the next permission write";
    f.panel->setCanPerformSelectAllAction(true);
    EXPECT_TRUE(f.apply().isEnabled());
}

// The buttons by keyboard alone: Tab reaches them in order, Space presses.
TEST(GroupSelectionActions, TheButtonsTakeTheFocusInOrderAndSpacePressesThem)
{
    PanelFixture f(GroupMultiSelectionPanelType::autoselect);
    f.allow(true);
    // Qt reports focus only within the active window; without this call hasFocus() would be false
    // and focusWidget() null below.
    QApplication::setActiveWindow(f.panel->view());
    f.apply().setFocus(Qt::TabFocusReason);
    // The press disables the button that has the focus, and Qt moves the focus on when that
    // happens. Left to itself it could land on the deselect button.
    QTest::keyClick(&f.apply(), Qt::Key_Space);
    EXPECT_EQ(f.pane->requests, std::vector<std::string>{"auto-select"});
    EXPECT_FALSE(f.deselect().hasFocus()) << "a second Space must not deselect what the first selected";
    // Sent to whichever widget holds the focus while the button is disabled. It must not turn into
    // a request.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(f.pane->requests.size(), 1u);
    f.pane->finish();
    // Asserted because the Tab below is sent from this button and would prove nothing if the focus
    // were elsewhere.
    ASSERT_TRUE(f.apply().hasFocus()) << "the button has the focus back once it may be used";
    QTest::keyClick(&f.apply(), Qt::Key_Tab);
    EXPECT_TRUE(f.deselect().hasFocus());
    QTest::keyClick(&f.deselect(), Qt::Key_Space);
    EXPECT_EQ(f.pane->requests, (std::vector<std::string>{"auto-select", "deselect"}));
}

// ---- the strategies on their own

struct RecordingDelegate final : ui::GroupSelectionActionsDelegate {
    // The strategy argument is not recorded: the tests can tell what was asked, but not by which
    // strategy.
    void deselectAllInGroup(ui::GroupMultiselectionStrategy&, Completion completion) override
    {
        record("deselect", std::move(completion));
    }
    void autoSelectInGroup(ui::GroupMultiselectionStrategy&, Completion completion) override
    {
        record("auto-select", std::move(completion));
    }
    void selectAllInGroup(ui::GroupMultiselectionStrategy&, Completion completion) override
    {
        record("select all", std::move(completion));
    }
    bool canPerformDeselectAction() const override { return deselect; }
    bool canPerformAutoSelectAction() const override { return autoSelect; }
    bool canPerformSelectAllAction() const override { return selectAll; }
    void record(std::string request, Completion completion)
    {
        requests.push_back(std::move(request));
        completions.push_back(std::move(completion));
    }

    // Plain flags read on each query. The test flips them after the strategy is built and expects
    // its answers to change, so a strategy must not remember an earlier answer.
    bool deselect = false;
    bool autoSelect = false;
    bool selectAll = false;
    std::vector<std::string> requests;
    std::vector<Completion> completions;
};

struct RecordingStrategyListener final : ui::GroupMultiselectionStrategyListener {
    void strategyActionDidFinish(ui::GroupMultiselectionStrategy& strategy) override { finished.push_back(&strategy); }
    // Addresses kept for comparison only. They do not keep a strategy alive and must not be
    // followed after it is reset.
    std::vector<ui::GroupMultiselectionStrategy*> finished;
};

// The address of a constructor cannot be taken, so this wraps it in a static function. Both
// strategy types then have a factory of the same signature, returning the base type, and fit in
// one table.
template <typename Strategy> struct StrategyCase {
    static std::shared_ptr<ui::GroupMultiselectionStrategy> make(
        std::weak_ptr<ui::GroupSelectionActionsDelegate> d, std::weak_ptr<ui::GroupMultiselectionStrategyListener> l)
    {
        return std::make_shared<Strategy>(std::move(d), std::move(l));
    }
};

TEST(GroupSelectionStrategies, TheyReadTheirDelegateAndStopWhenDelegateOrListenerHasGone)
{
    struct Case {
        const char* name;
        std::function<std::shared_ptr<ui::GroupMultiselectionStrategy>(
            std::weak_ptr<ui::GroupSelectionActionsDelegate>, std::weak_ptr<ui::GroupMultiselectionStrategyListener>)>
            make;
        const char* applyRequest;
        // Points to the delegate flag that permits applying for this strategy, so the loop can set
        // it without knowing the kind.
        bool RecordingDelegate::*applyFlag;
    };
    const Case cases[] = {
        {"Auto Select", &StrategyCase<ui::GroupAutoselectionStrategy>::make, "auto-select",
         &RecordingDelegate::autoSelect},
        {"Select All", &StrategyCase<ui::GroupSelectAllStrategy>::make, "select all", &RecordingDelegate::selectAll},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto delegate = std::make_shared<RecordingDelegate>();
        auto listener = std::make_shared<RecordingStrategyListener>();
        // The shared pointers turn into weak ones here, so the strategy owns neither object and
        // the resets below really end them.
        auto strategy = c.make(delegate, listener);
        EXPECT_EQ(strategy->applyButtonName().toStdString(), c.name);
        EXPECT_FALSE(strategy->canApplyToGroup());
        (*delegate).*c.applyFlag = true;
        EXPECT_TRUE(strategy->canApplyToGroup());
        // The flag for applying was just set; it must not allow deselecting as well.
        EXPECT_FALSE(strategy->canDeselectGroup());
        delegate->deselect = true;
        EXPECT_TRUE(strategy->canDeselectGroup());

        strategy->applyToGroup();
        strategy->deselectGroup();
        ASSERT_EQ(delegate->requests, (std::vector<std::string>{c.applyRequest, "deselect"}));
        // Only the first completion runs here. The second one, for the deselect request, is held
        // back until the strategy is gone.
        delegate->completions[0]();
        EXPECT_EQ(listener->finished, std::vector<ui::GroupMultiselectionStrategy*>{strategy.get()});

        // The listener gone: the request still goes, its completion does nothing.
        listener.reset();
        strategy->applyToGroup();
        // Two requests from before plus this one make three, so the completion to run has index 2.
        ASSERT_EQ(delegate->requests.size(), 3u);
        delegate->completions[2]();

        // The strategy gone before its request finished: nothing happens.
        auto another = std::make_shared<RecordingStrategyListener>();
        // A living listener is set first, so that the silence checked below comes from the missing
        // strategy and not from a missing listener.
        strategy->setListener(another);
        // The deselect completion left open above. If it kept the strategy alive, the reset would
        // not end it and the listener would be told.
        auto pending = delegate->completions[1];
        strategy.reset();
        pending();
        EXPECT_TRUE(another->finished.empty());

        // The delegate gone: nothing is allowed and nothing is asked.
        auto orphan = c.make(delegate, another);
        // This was the last strong reference, so the strategy's weak pointer to its delegate has
        // expired for the four calls below.
        delegate.reset();
        EXPECT_FALSE(orphan->canApplyToGroup());
        EXPECT_FALSE(orphan->canDeselectGroup());
        orphan->applyToGroup();
        orphan->deselectGroup();
        EXPECT_TRUE(another->finished.empty());
    }
}

TEST(GroupSelectionActions, ACompletionOfAReplacedStrategyLeavesTheButtonsAlone)
{
    PanelFixture f(GroupMultiSelectionPanelType::autoselect);
    f.allow(true);
    QTest::mouseClick(&f.apply(), Qt::LeftButton);
    auto& controller = f.panel->viewController();
    const auto old = controller.selectionStrategy();
    // This delegate permits auto-select, so a button that stays disabled below is not explained by
    // a missing permission.
    auto delegate = std::make_shared<RecordingDelegate>();
    delegate->autoSelect = true;
    // The new strategy reports to the same controller as the old one, so the controller has to
    // tell the two apart by the strategy that a completion names.
    controller.setSelectionStrategy(
        std::make_shared<ui::GroupAutoselectionStrategy>(delegate, controller.listenerHandle()));
    EXPECT_FALSE(f.apply().isEnabled()) << "a new strategy titles the button, it does not enable it";
    f.pane->finish();
    EXPECT_FALSE(f.apply().isEnabled()) << "the old strategy's completion is ignored";
    // Called directly, because no request was made through the new strategy. Coming from the
    // current strategy, it refreshes the button.
    controller.strategyActionDidFinish(*controller.selectionStrategy());
    EXPECT_TRUE(f.apply().isEnabled());
    EXPECT_NE(old, controller.selectionStrategy());
}

}  // namespace
