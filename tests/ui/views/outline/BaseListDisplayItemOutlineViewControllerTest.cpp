/*
 * Drives a bare list controller, with no presenter around it, and checks which row it selects,
 * when it tells its listener and where Return and Space end up. Bare joins the controller to a
 * recording configuration, a recording listener and a data source with a settable row. A test
 * shows a structure, then sends changes or keys and reads the recorded calls back. Selection
 * notices arrive after a delay on the main queue, which the tests move forward with advanceBy, so
 * the setup's own notice has to be drained before counting starts.
 */
#include "ui/views/lists/BaseListDisplayItemOutlineViewController.h"

#include "ListHarness.h"

#include "ui/views/lists/BaseListDisplayItemOutlineViewControllerDataSource.h"
#include "ui/views/lists/DisplayListOutlineViewConfigListener.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace tdl;
using namespace tdl::uitest;
using ui::BaseListDisplayItemOutlineViewController;

namespace {

// The answer is a plain field, so a test can change it between two structures. The default of -1
// leaves the choice to the controller.
class FixedRow final : public ui::BaseListDisplayItemOutlineViewControllerDataSource {
public:
    int rowToSelect(ui::CommonOutlineView*, BaseListDisplayItemOutlineViewController&) override { return row; }
    int row = -1;
};

class RecordingListener final : public ui::DisplayListOutlineViewConfigListener {
public:
    void moveToNext() override {}
    void moveToPrevious() override {}
    void outlineSelectionDidChange() override { ++notices; }
    void spaceKeyPressed() override { ++spaces; }
    int notices = 0;
    int spaces = 0;
};

// Records the hooks the keys reach.
class RecordingConfig final : public ui::DisplayListOutlineViewConfig {
public:
    // The flag picks the route of Space: false ends in showPreview, true in the listener's
    // spaceKeyPressed. It is fixed here, so a test that wants the other route installs a second
    // configuration.
    explicit RecordingConfig(bool forwardsSpace = false) : m_forwardsSpace(forwardsSpace) {}
    bool shouldSelectItem(const Item& item, ui::CommonOutlineView&) override
    {
        // The test is on the dynamic type, so file items pass. A null item passes too, because
        // dynamic_cast of null gives null.
        return !dynamic_cast<NamedNode*>(item.get());  // named nodes stand for section rows
    }
    // Null items are stored as well. A Return without a selected row therefore still adds an entry
    // that can be counted.
    void enterKeyPressed(const Item& item) override { entered.push_back(item); }
    void showPreview(const Item& item) override { previewed.push_back(item); }
    bool forwardsSpaceKeyToListener() const override { return m_forwardsSpace; }
    std::vector<Item> entered;
    std::vector<Item> previewed;

private:
    bool m_forwardsSpace;
};

// The base is built before the members, so the application exists before the first widget. The
// maker must stay above the controller, whose initializer reads maker.mainQueue.
struct Bare : WithApplication {
    DisplayItemsMaker maker;
    std::shared_ptr<RecordingConfig> config = std::make_shared<RecordingConfig>();
    BaseListDisplayItemOutlineViewController controller{maker.mainQueue};
    RecordingListener listener;
    FixedRow source;

    Bare()
    {
        controller.setConfig(config);
        controller.setListener(&listener);
        controller.setDataSource(&source);
        controller.loadView();
        controller.resize(500, 400);
        controller.show();
    }
    ~Bare()
    {
        // The listener and the source are declared after the controller and so are destroyed
        // before it. Clearing the raw pointers keeps the controller from holding dead objects
        // during its own destruction. The configuration is shared and needs no such step.
        controller.setListener(nullptr);
        controller.setDataSource(nullptr);
    }
};

}  // namespace

TEST(BaseListDisplayItemOutlineViewControllerTest, TheInitialRowIsTheDataSourcesElseTheFirstSelectableOne)
{
    Bare list;
    auto header = std::make_shared<NamedNode>("Section");
    auto a = list.maker.file("/d/a"), b = list.maker.file("/d/b"), c = list.maker.file("/d/c");
    auto structure = std::make_shared<TestStructure>(std::vector<TestStructure::Item>{header});
    // This gives four flat rows: the header at 0, then a, b and c at 1 to 3.
    structure->children(header, {a, b, c});

    // Row 2 differs from row 1, which the fallback would pick, so the check tells the two ways of
    // choosing apart.
    list.source.row = 2;
    list.controller.setStructureToDisplay(structure);
    EXPECT_EQ(list.controller.outlineView()->selectedRow(), 2);

    // A negative answer: the first row the configuration lets select (the
    // header at row 0 is refused).
    list.source.row = -1;
    // A second structure with the same items makes the controller choose afresh: the selection
    // goes from b to a although b is still in the list.
    auto again = std::make_shared<TestStructure>(std::vector<TestStructure::Item>{header});
    again->children(header, {a, b, c});
    list.controller.setStructureToDisplay(again);
    EXPECT_EQ(list.controller.outlineView()->selectedRow(), 1);
    EXPECT_EQ(list.controller.selectedItem(), a);
    // The neighbour is the row above, even though that row cannot be selected itself. For the
    // first child it is also the parent.
    EXPECT_EQ(list.controller.selectedItemNeighbor(), header);
    EXPECT_EQ(list.controller.parentOfSelectedItem(), header);

    // After every reload every row is laid out again, children included.
    again->announceChange();
    EXPECT_EQ(list.controller.outlineView()->numberOfRows(), 4);
    EXPECT_TRUE(
        list.controller.outlineView()->visualRect(list.controller.outlineView()->flatModel().indexOfRow(3)).isValid());
}

TEST(BaseListDisplayItemOutlineViewControllerTest, AListThatEmptiesSaysSoOnce)
{
    Bare list;
    auto structure = std::make_shared<TestStructure>(std::vector<TestStructure::Item>{list.maker.file("/d/a")});
    list.controller.setStructureToDisplay(structure);
    EXPECT_EQ(list.controller.prevRowsCount(), 1);
    // 200 ms is longer than the 0.1 s notice delay, so the notice of the initial selection is out
    // before the counter is zeroed and cannot be counted below.
    list.maker.mainQueue->advanceBy(std::chrono::milliseconds(200));
    list.listener.notices = 0;

    structure->replaceRoots({});
    EXPECT_EQ(list.listener.notices, 1);  // at once, not 0.1 s later
    // The first replacement took the list from 1 row to 0. This one goes from 0 to 0, which is no
    // change worth a notice.
    structure->replaceRoots({});
    EXPECT_EQ(list.listener.notices, 1);
}

TEST(BaseListDisplayItemOutlineViewControllerTest, ThreeQuickSelectionChangesGiveOneNotice)
{
    Bare list;
    std::vector<TestStructure::Item> rows;
    for (int i = 0; i < 4; ++i)
        rows.push_back(list.maker.file("/d/f" + std::to_string(i)));
    list.controller.setStructureToDisplay(std::make_shared<TestStructure>(rows));
    list.maker.mainQueue->advanceBy(std::chrono::milliseconds(200));
    list.listener.notices = 0;

    // The changes fall at 0, 40 and 80 ms, and the loop ends at 120 ms. Each change starts the 100
    // ms wait again; if it did not, the first notice would have come at 100 ms and the count would
    // already be 1.
    for (int row : {1, 2, 3}) {
        list.controller.selectRow(row);
        list.maker.mainQueue->advanceBy(std::chrono::milliseconds(40));
    }
    EXPECT_EQ(list.listener.notices, 0);
    // This reaches 180 ms, exactly 100 ms after the last change.
    list.maker.mainQueue->advanceBy(std::chrono::milliseconds(60));
    EXPECT_EQ(list.listener.notices, 1);
    list.maker.mainQueue->advanceBy(std::chrono::seconds(1));
    EXPECT_EQ(list.listener.notices, 1);
}

TEST(BaseListDisplayItemOutlineViewControllerTest, AForeignStructuresNoticeIsIgnored)
{
    Bare list;
    auto shown = std::make_shared<TestStructure>(std::vector<TestStructure::Item>{list.maker.file("/d/a")});
    auto foreign = std::make_shared<TestStructure>(std::vector<TestStructure::Item>{list.maker.file("/d/x")});
    list.controller.setStructureToDisplay(shown);
    // Both structures have one root, so the row count alone could not show a mix-up. The item
    // comparison below does.
    list.controller.listStructureChanged(*foreign);
    EXPECT_EQ(list.controller.outlineView()->numberOfRows(), 1);
    EXPECT_EQ(list.controller.outlineView()->itemAtRow(0).get(), shown->child(0, nullptr).get());

    // The old structure no longer reaches the controller once replaced.
    list.controller.setStructureToDisplay(foreign);
    shown->replaceRoots({});
    EXPECT_EQ(list.controller.outlineView()->numberOfRows(), 1);
    EXPECT_EQ(list.controller.outlineView()->itemAtRow(0).get(), foreign->child(0, nullptr).get());
}

TEST(BaseListDisplayItemOutlineViewControllerTest, ReturnAndSpaceGoWhereTheConfigurationSays)
{
    Bare list;
    auto a = list.maker.file("/d/a");
    // The lone file is selected by the initial choice, so the keys have an item without a call to
    // selectRow.
    list.controller.setStructureToDisplay(std::make_shared<TestStructure>(std::vector<TestStructure::Item>{a}));
    auto* outline = list.controller.outlineView();
    outline->setFocus();

    QTest::keyClick(outline, Qt::Key_Return);
    QTest::keyClick(outline, Qt::Key_Space);
    // A fatal check, because the next line indexes the vector.
    ASSERT_EQ(list.config->entered.size(), 1u);
    EXPECT_EQ(list.config->entered[0], a);
    ASSERT_EQ(list.config->previewed.size(), 1u);
    EXPECT_EQ(list.config->previewed[0], a);
    EXPECT_EQ(list.listener.spaces, 0);

    // Return with no selected row: the hook gets no item.
    list.controller.setStructureToDisplay(std::make_shared<TestStructure>(std::vector<TestStructure::Item>{}));
    QTest::keyClick(outline, Qt::Key_Return);
    ASSERT_EQ(list.config->entered.size(), 2u);
    EXPECT_EQ(list.config->entered[1], nullptr);

    // A list that forwards Space tells its listener instead of previewing.
    auto forwarding = std::make_shared<RecordingConfig>(true);
    list.controller.setConfig(forwarding);
    // The list is still empty here, so the listener is told of Space even with no row selected.
    QTest::keyClick(outline, Qt::Key_Space);
    EXPECT_EQ(list.listener.spaces, 1);
    EXPECT_TRUE(forwarding->previewed.empty());
}

TEST(BaseListDisplayItemOutlineViewControllerTest, TheEmptyListTextCoversAnEmptyListAsPlainText)
{
    // This test does without Bare, so it has to create the application itself before the first
    // widget.
    application();
    DisplayItemsMaker maker;
    auto config = std::make_shared<ui::DisplayListOutlineViewConfig>();
    config->setEmptyListText(QStringLiteral("<b>No files</b>"));
    BaseListDisplayItemOutlineViewController controller(maker.mainQueue);
    controller.setConfig(config);
    controller.loadView();
    controller.resize(300, 200);
    // A child widget reports isVisible only while its parents are shown, so the visibility checks
    // below depend on this call.
    controller.show();

    auto structure = std::make_shared<TestStructure>(std::vector<TestStructure::Item>{});
    controller.setStructureToDisplay(structure);
    EXPECT_TRUE(controller.noElementsView()->isVisible());
    EXPECT_EQ(controller.noElementsView()->geometry(), controller.rect());
    EXPECT_EQ(controller.noElementsLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(controller.noElementsLabel()->text(), QStringLiteral("<b>No files</b>"));
    structure->replaceRoots({maker.file("/d/a")});
    EXPECT_FALSE(controller.noElementsView()->isVisible());

    // Without an empty text the view never shows.
    BaseListDisplayItemOutlineViewController plain(maker.mainQueue);
    plain.loadView();
    plain.show();
    plain.setStructureToDisplay(std::make_shared<TestStructure>(std::vector<TestStructure::Item>{}));
    EXPECT_FALSE(plain.noElementsView()->isVisible());
}
