/*
 * Sends real key, mouse, wheel and context menu events to an outline view and checks the
 * selection, the focus, the row geometry and the calls that leave the view. SectionedList supplies
 * seven rows in two sections through the harness's presenter, and most row numbers in the tests
 * refer to that layout. Tests that reorder or filter do it through the structure's replaceRoots,
 * after which the view must find its rows, heights and selection again. Events are handled before
 * the sending call returns, so results are read straight after it.
 */
#include "ui/views/outline/CommonOutlineView.h"

#include "ListHarness.h"

#include "ui/views/filemanager/FileManagerActions.h"
#include "ui/views/lists/FileListTableViewConfig.h"

#include <QContextMenuEvent>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace tdl;
using namespace tdl::uitest;
using ui::ResponderAction;

namespace {

// A sectioned file list: section 0 (row 0) with files at rows 1-3, section 1
// (row 4) with files at rows 5-6.
struct SectionedList : ListHarness {
    std::shared_ptr<TestSection> first = std::make_shared<TestSection>("Today", model::SelectionState::deselected);
    std::shared_ptr<TestSection> second = std::make_shared<TestSection>("Earlier", model::SelectionState::deselected);
    std::vector<std::shared_ptr<displaylists::FileItemDisplayImpl>> files;
    std::shared_ptr<TestStructure> structure;

    SectionedList()
        : ListHarness(std::make_shared<ui::FileListTableViewConfig>(
              false, std::weak_ptr<ui::GroupListDisplayItemCellPainterActionProvider>()))
    {
        for (int i = 0; i < 5; ++i)
            files.push_back(maker.file("/data/file" + std::to_string(i) + ".txt", 1000 * (i + 1)));
        structure = std::make_shared<TestStructure>(std::vector<TestStructure::Item>{first, second});
        // The children are attached before the structure is displayed, so the first layout already
        // has 2 section rows and 5 file rows.
        structure->children(first, {files[0], files[1], files[2]}).children(second, {files[3], files[4]});
        presenter->displayStructure(structure);
        outline().setFocus();
    }
};

void wheel(QWidget& viewport, int delta)
{
    // The pixel delta is left empty, so only the angle counts. A notch is normally 120, which
    // makes -240 two notches downwards.
    QWheelEvent event(QPointF(20, 20), viewport.mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&viewport, &event);
}

class CountingMoves final : public ui::MoveEventsProtocol {
public:
    void moveToNext() override { ++next; }
    void moveToPrevious() override { ++previous; }
    int next = 0;
    int previous = 0;
};

}  // namespace

TEST(CommonOutlineViewTest, TabBacktabAndTheSideArrowsLeaveTheListUpAndDownStayInIt)
{
    SectionedList list;
    auto moves = std::make_shared<CountingMoves>();
    list.outline().setEventsDelegate(moves);
    list.outline().selectRow(1);

    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int next;
        int previous;
        int selectedAfter;
    };
    // The cases share one list, and each starts from the row the one before left selected. Down
    // moves from 1 to 2, and Up then comes back to 1, so the order matters.
    const Case cases[] = {
        // Tab and Shift+Tab are the window's: they tell the page nothing.
        {"Tab", Qt::Key_Tab, Qt::NoModifier, 0, 0, 1},     {"Backtab", Qt::Key_Backtab, Qt::ShiftModifier, 0, 0, 1},
        {"Right", Qt::Key_Right, Qt::NoModifier, 1, 0, 1}, {"Left", Qt::Key_Left, Qt::NoModifier, 0, 1, 1},
        {"Down", Qt::Key_Down, Qt::NoModifier, 0, 0, 2},   {"Up", Qt::Key_Up, Qt::NoModifier, 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        moves->next = moves->previous = 0;
        QTest::keyClick(&list.outline(), c.key, c.modifiers);
        EXPECT_EQ(moves->next, c.next);
        EXPECT_EQ(moves->previous, c.previous);
        EXPECT_EQ(list.outline().selectedRow(), c.selectedAfter);
        // hasFocus can be true only in the active window. Where the platform does not activate the
        // test window, the second half lets the check pass.
        EXPECT_TRUE(list.outline().hasFocus() || !list.window.isActiveWindow());
    }

    // With the delegate gone, Tab moves nothing.
    moves.reset();
    QTest::keyClick(&list.outline(), Qt::Key_Tab);
    EXPECT_EQ(list.outline().selectedRow(), 1);
}

TEST(CommonOutlineViewTest, ArrowKeysStepOverSectionRows)
{
    SectionedList list;
    list.outline().selectRow(3);  // last file of the first section
    QTest::keyClick(&list.outline(), Qt::Key_Down);
    EXPECT_EQ(list.outline().selectedRow(), 5);  // the section header at row 4 is skipped
    QTest::keyClick(&list.outline(), Qt::Key_Up);
    EXPECT_EQ(list.outline().selectedRow(), 3);
    list.outline().selectRow(1);
    QTest::keyClick(&list.outline(), Qt::Key_Up);  // only a header above: stays
    EXPECT_EQ(list.outline().selectedRow(), 1);
    // Home stops at the first row that can be selected, which is row 1, not the header at row 0.
    QTest::keyClick(&list.outline(), Qt::Key_Home);
    EXPECT_EQ(list.outline().selectedRow(), 1);
    // End and Home reach the list's ends, not the ends of the row.
    QTest::keyClick(&list.outline(), Qt::Key_End);
    EXPECT_EQ(list.outline().selectedRow(), list.outline().numberOfRows() - 1);
    QTest::keyClick(&list.outline(), Qt::Key_Home);
    EXPECT_EQ(list.outline().selectedRow(), 1);
}

TEST(CommonOutlineViewTest, RowsKeepTheirOwnHeightsWhetherAListsRowsShareOneOrNot)
{
    // Section rows are 30 pixels high, file rows 52. A list of file rows alone
    // is laid out from one row's height; the rows must land where a row-by-row
    // layout puts them, and a list with sections again must get its mixed
    // heights back.
    SectionedList list;
    auto& outline = list.outline();
    // Rows must follow one another without gaps. With heights 30, 52, 52 they start at 0, 30 and
    // 82.
    const auto expectRows = [&](const std::vector<int>& heights) {
        // Inside a lambda a failed ASSERT leaves only the lambda; the test itself goes on with the
        // next layout.
        ASSERT_EQ(outline.numberOfRows(), static_cast<int>(heights.size()));
        int top = 0;
        for (std::size_t row = 0; row < heights.size(); ++row) {
            SCOPED_TRACE(row);
            const QRect rect = outline.rectOfRow(static_cast<int>(row));
            EXPECT_EQ(rect.y(), top);
            EXPECT_EQ(rect.height(), heights[row]);
            top += heights[row];
        }
        // By now top is the total height, 320 for the first layout, so the point at 319 is the
        // last pixel row of the last row.
        EXPECT_EQ(outline.rowAtPoint(QPoint(10, top - 1)), static_cast<int>(heights.size()) - 1);
    };
    expectRows({30, 52, 52, 52, 30, 52, 52});

    list.structure->replaceRoots({list.files.begin(), list.files.end()});
    expectRows({52, 52, 52, 52, 52});

    // The second section still has the two files attached in the fixture, so two roots make four
    // rows: the header, its files and files[0].
    list.structure->replaceRoots({list.second, list.files[0]});
    expectRows({30, 52, 52, 52});
}

TEST(CommonOutlineViewTest, TheSelectedRowAndTheKeyboardFocusOutlastANewOrderAndASearch)
{
    SectionedList list;
    auto& outline = list.outline();
    outline.selectRow(2);  // files[1]
    list.passNoticeDelay();
    // The window's focus widget: where the keys go while the window is active.
    const auto focused = [&] { return outline.window()->focusWidget() == &outline; };
    ASSERT_TRUE(focused());
    struct Step {
        const char* what;
        std::vector<TestStructure::Item> roots;
        int selectedRow;
    };
    // Every step keeps files[1] but puts it at another row. In the last one the header is row 0
    // and files[0] is row 1, which makes it row 2 again.
    const Step steps[] = {
        {"sorted anew, no sections", {list.files[4], list.files[3], list.files[1], list.files[0]}, 2},
        {"a search keeps it", {list.files[1]}, 0},
        {"the search cleared, sections again", {list.first, list.second}, 2},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        list.structure->replaceRoots(step.roots);
        EXPECT_EQ(outline.selectedRow(), step.selectedRow);
        EXPECT_EQ(outline.itemAtRow(outline.selectedRow()), list.files[1]);
        // Qt keeps the current index apart from the selection, so a restored selection alone would
        // let the next arrow key start from the wrong row.
        EXPECT_EQ(outline.currentIndex(), outline.flatModel().indexOfRow(step.selectedRow)) << "keys move from it";
        EXPECT_TRUE(focused());
    }
    // From row 2 this goes to files[2] at row 3, which shows that the keys do start at the
    // restored row.
    QTest::keyClick(&outline, Qt::Key_Down);
    EXPECT_EQ(outline.itemAtRow(outline.selectedRow()), list.files[2]);
}

TEST(CommonOutlineViewTest, ClicksOnASectionRowOrBelowTheLastRowKeepTheSelection)
{
    SectionedList list;
    list.outline().selectRow(2);
    QTest::mouseClick(list.outline().viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(300, list.rowCentre(4).y()));
    EXPECT_EQ(list.outline().selectedRow(), 2);
    // The seven rows end at 320, so a click at 400 hits empty space below them.
    QTest::mouseClick(list.outline().viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 400));
    EXPECT_EQ(list.outline().selectedRow(), 2);
    // Ctrl-click on the selected row does not empty the selection either.
    QTest::mouseClick(list.outline().viewport(), Qt::LeftButton, Qt::ControlModifier,
                      QPoint(300, list.rowCentre(2).y()));
    EXPECT_EQ(list.outline().selectedRow(), 2);
    // An ordinary click on a file row does move the selection, so the clicks above were received
    // and turned down.
    QTest::mouseClick(list.outline().viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(300, list.rowCentre(6).y()));
    EXPECT_EQ(list.outline().selectedRow(), 6);
}

TEST(CommonOutlineViewTest, TheWheelIsSwallowedWhenScrollingIsOff)
{
    ListHarness list(std::make_shared<ui::FileListTableViewConfig>(
                         false, std::weak_ptr<ui::GroupListDisplayItemCellPainterActionProvider>()),
                     QSize(400, 200));
    std::vector<TestStructure::Item> rows;
    // 40 rows of 52 pixels are far taller than the 200 pixel view, so there is something to
    // scroll.
    for (int i = 0; i < 40; ++i)
        rows.push_back(list.maker.file("/data/f" + std::to_string(i)));
    list.presenter->displayStructure(std::make_shared<TestStructure>(rows));
    QScrollBar* bar = list.outline().verticalScrollBar();
    bar->setValue(0);

    list.outline().setScrollEnable(false);
    wheel(*list.outline().viewport(), -240);
    EXPECT_EQ(bar->value(), 0);

    // The same wheel turn now moves the bar, which shows that the setting stopped it before, not a
    // lack of range.
    list.outline().setScrollEnable(true);
    wheel(*list.outline().viewport(), -240);
    EXPECT_GT(bar->value(), 0);
}

TEST(CommonOutlineViewTest, TheContextMenuIsTheOneOfTheRowUnderTheMouse)
{
    SectionedList list;
    auto fileManager = std::make_shared<RecordingFileManager>();
    ui::FileManagerActions::setService(fileManager);
    list.outline().selectRow(1);

    // Returns the menu the view opened for this click, or null when it opened none. The position
    // is in viewport coordinates, like the row rectangles.
    auto contextClick = [&list](QPoint at) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list.outline().viewport()->mapToGlobal(at));
        QApplication::sendEvent(list.outline().viewport(), &event);
        return list.outline().shownContextMenu();
    };

    // A file row (not the selected one): its own menu; the right press does
    // not select the row.
    QTest::mouseClick(list.outline().viewport(), Qt::RightButton, Qt::NoModifier, QPoint(200, list.rowCentre(5).y()));
    QMenu* menu = contextClick(QPoint(200, list.rowCentre(5).y()));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions().at(0)->text(), QStringLiteral("Show in File Manager"));
    EXPECT_EQ(menu->actions().at(1)->text(), QStringLiteral("Properties"));
    EXPECT_EQ(list.outline().selectedRow(), 1);  // the click does not select
    menu->actions().at(1)->trigger();
    menu->close();
    // Row 5 is the first file of the second section, files[3]. The selected row 1 would have given
    // file0.txt.
    EXPECT_EQ(fileManager->shownInfo, std::vector<std::string>{"/data/file3.txt"});

    // Below the last row, and on a section row: no menu.
    EXPECT_EQ(contextClick(QPoint(200, 400)), nullptr);
    EXPECT_EQ(contextClick(QPoint(200, list.rowCentre(4).y())), nullptr);

    // A menu whose file has left the list does nothing.
    menu = contextClick(QPoint(200, list.rowCentre(2).y()));
    ASSERT_NE(menu, nullptr);
    list.structure->replaceRoots({list.second});
    menu->actions().at(0)->trigger();
    menu->close();
    EXPECT_TRUE(fileManager->revealed.empty());
    // The service is static and would otherwise be carried over into later tests.
    ui::FileManagerActions::setService(nullptr);
}
