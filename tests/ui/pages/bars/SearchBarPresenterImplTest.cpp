/*
 * Checks when and in what order the search bar tells its listener about typing, clearing and
 * special keys. Keys go to a real field in an offscreen window, while time stands still until a
 * test moves the manual queue's clock. Three kinds of report are told apart: the presence of a
 * text, which arrives once the queue runs, the text itself, which follows 500 ms after the last
 * edit, and Escape's reports, which arrive during the key event. The tests empty the log between
 * steps, so each expectation covers only what happened since the last take().
 */
#include "ui/pages/bars/SearchBarPresenterImpl.h"

#include "ui/pages/bars/BarsFakes.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using namespace tdl;
using namespace tdl::uitest::bars;
using namespace std::chrono_literals;
using ui::SearchAction;

namespace {

struct BarLog final : ui::SearchBarPresenterListener, EventLog {
    void searchTextDidChange(const std::string& text) override { textReported(text); }
    void searchActionDidHappen(SearchAction action) override { actionReported(action); }
    void searchQueryPresenceDidChange(bool hasQuery) override
    {
        events.emplace_back(hasQuery ? "presence:true" : "presence:false");
    }
};

// The bar in a shown window with the focus in its field, so that keys, visibility and focus behave
// as in use.
struct SearchBarFixture : BarsFixture {
    SearchBarFixture()
    {
        bar.setListener(log);
        bar.view()->setParent(&window);
        bar.view()->setGeometry(0, 0, 300, 26);
        next.setGeometry(0, 30, 300, 26);
        window.resize(300, 60);
        window.show();
        field().setFocus();
    }
    // Members are destroyed in reverse order, so the window goes before the bar. A QWidget deletes
    // its children, and the bar's view would be deleted under the bar if it were still one of
    // them.
    ~SearchBarFixture() { bar.view()->setParent(nullptr); }
    QLineEdit& field() const { return bar.viewController().searchField(); }
    // Asks the window for its focus widget instead of calling hasFocus(), which would also need
    // the window to be active.
    bool fieldHasFocus() const { return window.focusWidget() == &field(); }

    ui::SearchBarPresenterImpl bar{queue};
    // The window, with a second field that an unanswered Tab would move to.
    QWidget window;
    // Declared after the window, so it is destroyed first and takes itself out of the window's
    // children.
    QLineEdit next{&window};
    std::shared_ptr<BarLog> log = std::make_shared<BarLog>();
};

// The keys fall at 0, 300 and 600 ms. Were the delay not restarted by each key, a report would
// come at 500 ms. Counted from the last key it is due at 1100 ms, so the log is still empty at
// 1099 ms.
TEST(SearchBar, ABurstOfKeysGivesOneReportHalfASecondAfterTheLastKey)
{
    SearchBarFixture f;
    QTest::keyClick(&f.field(), Qt::Key_A);
    f.queue->runUntilIdle();
    EXPECT_EQ(f.log->take(), Events{"presence:true"});
    f.queue->advanceBy(300ms);
    QTest::keyClick(&f.field(), Qt::Key_B);
    f.queue->advanceBy(300ms);
    QTest::keyClick(&f.field(), Qt::Key_C);
    // 0.6 s after the first key, 0.3 s after the second: nothing yet.
    f.queue->advanceBy(499ms);
    EXPECT_EQ(f.log->take(), Events{});
    f.queue->advanceBy(1ms);
    EXPECT_EQ(f.log->take(), Events{"text:abc"});
    // A long wait shows that the earlier keys left no reports of their own behind.
    f.queue->advanceBy(5s);
    EXPECT_EQ(f.log->take(), Events{});
    EXPECT_TRUE(f.bar.viewController().clearButton().isVisible());
    // The field gives up 30 at its trailing edge while the clear button is visible, and 0 while it
    // is hidden.
    EXPECT_EQ(f.bar.viewController().searchFieldTrailingConstraint(), 30);
}

TEST(SearchBar, DeletingTheLastCharacterReportsEmptinessAtOnceAndTheTextLater)
{
    SearchBarFixture f;
    QTest::keyClick(&f.field(), Qt::Key_A);
    // Lets the first key's report run out, so that the events below belong to the deletion alone.
    f.queue->advanceBy(1s);
    f.log->take();
    QTest::keyClick(&f.field(), Qt::Key_Backspace);
    f.queue->runUntilIdle();
    EXPECT_EQ(f.log->take(), Events{"presence:false"});
    EXPECT_FALSE(f.bar.viewController().clearButton().isVisible());
    EXPECT_EQ(f.bar.viewController().searchFieldTrailingConstraint(), 0);
    f.queue->advanceBy(500ms);
    EXPECT_EQ(f.log->take(), Events{"text:"});
}

TEST(SearchBar, EscapeTabAndReturn)
{
    // One key pressed on a field with a given text. The events are split by whether they arrive
    // during the key event or only when the queue runs.
    struct Case {
        const char* name;
        QString typed;
        Qt::Key key;
        Events atOnce;
        Events afterTheEvent;
        QString textAfter;
        bool keepsFocus = true;
    };
    const std::vector<Case> cases = {
        // Escape empties the field and reports the empty text before the action;
        // the presence change follows once the key has been handled.
        {"escape on text", QStringLiteral("ab"), Qt::Key_Escape, {"text:", "action:cancel"}, {"presence:false"}, {}},
        {"escape on empty field", {}, Qt::Key_Escape, {"text:", "action:cancel"}, {}, {}},
        // Tab is the window's: it walks on to the next control.
        {"tab", QStringLiteral("ab"), Qt::Key_Tab, {}, {}, QStringLiteral("ab"), false},
        {"return", QStringLiteral("ab"), Qt::Key_Return, {}, {}, QStringLiteral("ab")},
        {"keypad enter", QStringLiteral("ab"), Qt::Key_Enter, {}, {}, QStringLiteral("ab")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh bar for each case, so no text, focus or pending report carries over.
        SearchBarFixture f;
        if (!c.typed.isEmpty()) {
            QTest::keyClicks(&f.field(), c.typed);
            // The typed text's own report must be over before the log is emptied, or it would show
            // up among the events of the key under test.
            f.queue->advanceBy(1s);
        }
        f.log->take();
        QTest::keyClick(&f.field(), c.key);
        // Read before the queue runs, so whatever is here was reported synchronously.
        EXPECT_EQ(f.log->take(), c.atOnce);
        f.queue->runUntilIdle();
        EXPECT_EQ(f.log->take(), c.afterTheEvent);
        EXPECT_EQ(f.field().text(), c.textAfter);
        // Only Tab goes elsewhere: the other keys leave the focus in the field.
        EXPECT_EQ(f.fieldHasFocus(), c.keepsFocus);
        // Escape has already reported the empty text, and no delayed second report may follow when
        // nothing was pending.
        f.queue->advanceBy(1s);
        EXPECT_EQ(f.log->take(), Events{});
    }
}

TEST(SearchBar, TheFieldAnswersEscapeAndReturnBeforeTheWindowsShortcuts)
{
    SearchBarFixture f;
    int windowShortcuts = 0;
    for (const auto key : {Qt::Key_Escape, Qt::Key_Return}) {
        auto* action = new QAction(&f.window);
        action->setShortcut(QKeySequence(key));
        QObject::connect(action, &QAction::triggered, [&] { ++windowShortcuts; });
        f.window.addAction(action);
    }
    // Keys reach the window as the desktop sends them, through its shortcuts.
    QWindow* window = f.window.windowHandle();
    QTest::keyClicks(&f.field(), QStringLiteral("ab"));
    QTest::keyClick(window, Qt::Key_Return);
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_EQ(windowShortcuts, 0);
    // No presence events are in the log, because the queue has not run since the typing.
    EXPECT_EQ(f.log->take(), (Events{"text:", "action:cancel"}));
    // Elsewhere in the window the shortcuts work.
    f.next.setFocus();
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_EQ(windowShortcuts, 1);
}

// Differs from the Escape case in the table, where the typed text had already been reported. Here
// the delayed report is still waiting. It is not cancelled and gives the text at the time it
// fires, so the listener hears "text:" a second time and never "text:ab".
TEST(SearchBar, EscapeWhileAReportIsPendingReportsAtOnceAndLeavesThePendingOne)
{
    SearchBarFixture f;
    QTest::keyClicks(&f.field(), QStringLiteral("ab"));
    f.queue->runUntilIdle();
    f.log->take();
    QTest::keyClick(&f.field(), Qt::Key_Escape);
    f.queue->runUntilIdle();
    EXPECT_EQ(f.log->take(), (Events{"text:", "action:cancel", "presence:false"}));
    f.queue->advanceBy(500ms);
    EXPECT_EQ(f.log->take(), Events{"text:"});
}

// Unlike Escape, the button gives no immediate text and no cancel action: only the presence
// change, then the delayed empty text.
TEST(SearchBar, TheClearButtonEmptiesTheFieldAndReportsTheTextAfterTheDelay)
{
    SearchBarFixture f;
    QTest::keyClicks(&f.field(), QStringLiteral("ab"));
    f.queue->advanceBy(1s);
    f.log->take();
    QTest::mouseClick(&f.bar.viewController().clearButton(), Qt::LeftButton);
    f.queue->runUntilIdle();
    EXPECT_EQ(f.log->take(), Events{"presence:false"});
    EXPECT_TRUE(f.field().text().isEmpty());
    EXPECT_FALSE(f.bar.viewController().clearButton().isVisible());
    f.queue->advanceBy(500ms);
    EXPECT_EQ(f.log->take(), Events{"text:"});
}

TEST(SearchBar, MarkupAndNonAsciiTextAreReportedAsTyped)
{
    SearchBarFixture f;
    QTest::keyClicks(&f.field(), QStringLiteral("<b>"));
    // The letter is sent as a key event that carries its own text, since no key code is named for
    // it.
    QTest::sendKeyEvent(QTest::Press, &f.field(), Qt::Key_unknown, QStringLiteral("\u00fc"), Qt::NoModifier);
    QTest::keyClicks(&f.field(), QStringLiteral("</b>"));
    f.queue->advanceBy(500ms);
    // Presence is reported once, for the change from empty to filled, and not for each character.
    EXPECT_EQ(f.log->take(), (Events{"presence:true", "text:<b>\u00fc</b>"}));
}

TEST(SearchBar, FocusingTheFieldNeedsAShownWindow)
{
    BarsFixture f;
    ui::SearchBarPresenterImpl bar(f.queue);
    // The bar's view is in no shown window yet, so the call must refuse and say so.
    EXPECT_FALSE(bar.focusSearchField());
    EXPECT_FALSE(bar.viewController().searchField().hasFocus());
    QWidget window;
    QWidget other(&window);
    bar.view()->setParent(&window);
    window.show();
    // Puts the focus elsewhere first, so the check below proves that the call moved it.
    other.setFocus();
    EXPECT_TRUE(bar.focusSearchField());
    EXPECT_EQ(window.focusWidget(), &bar.viewController().searchField());
    bar.view()->setParent(nullptr);
}

// Two lifetimes are tried with a report still in the queue: first the bar goes and the listener
// stays, then the listener goes and the bar stays.
TEST(SearchBar, APendingReportOfAGoneBarOrToAGoneListenerIsDropped)
{
    BarsFixture f;
    auto log = std::make_shared<BarLog>();
    {
        ui::SearchBarPresenterImpl bar(f.queue);
        bar.setListener(log);
        bar.view()->show();
        QTest::keyClick(&bar.viewController().searchField(), Qt::Key_A);
    }
    f.queue->advanceBy(1s);
    EXPECT_EQ(log->take(), Events{});

    ui::SearchBarPresenterImpl bar(f.queue);
    bar.setListener(log);
    bar.view()->show();
    QTest::keyClick(&bar.viewController().searchField(), Qt::Key_A);
    // Drops the test's pointer to the listener. The bar must not rely on it when the report falls
    // due.
    log.reset();
    f.queue->advanceBy(1s);
    // The field keeps its text even though nobody was there to hear of it.
    EXPECT_EQ(bar.viewController().searchField().text(), QStringLiteral("a"));
}

}  // namespace
