/*
 * Checks the cells of a file list through the list that hosts them: the checkbox, the reveal
 * button, the texts, the preview key and the box of a section row. A click on a box does not
 * change the item; it sends a request to a recorder, and the box follows only when the item's
 * content or the section's state is set. FileList shows three fixed files and installs a recording
 * file manager. Tests ask the painter for the rectangle of a control and click its centre, which
 * ties them to the real layout.
 */
#include "ui/views/cells/FileListDisplayItemCellPainter.h"

#include "ListHarness.h"

#include "ui/views/cells/GroupListDisplayItemCellPainter.h"
#include "ui/views/cells/SameNamesFileListDisplayItemCellPainter.h"
#include "ui/views/filemanager/FileManagerActions.h"
#include "ui/views/lists/FileListTableViewConfig.h"
#include "ui/views/lists/PreviewWindowAccess.h"

#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

using namespace tdl;
using namespace tdl::uitest;

namespace {

struct FileList : ListHarness {
    std::shared_ptr<ui::FileListTableViewConfig> fileConfig;
    std::shared_ptr<displaylists::FileItemDisplayImpl> plain;
    std::shared_ptr<displaylists::FileItemDisplayImpl> lastCopy;
    std::shared_ptr<displaylists::FileItemDisplayImpl> tickedLastCopy;
    std::shared_ptr<RecordingFileManager> fileManager = std::make_shared<RecordingFileManager>();
    std::shared_ptr<RecordingRowRequests> rowRequests;

    // The configuration is built in the base from requests, and only then is requests moved into
    // the member. Bases are initialized first, so the move cannot empty it too early. The member
    // keeps the recorder alive and readable for the tests.
    explicit FileList(std::shared_ptr<RecordingRowRequests> requests = std::make_shared<RecordingRowRequests>())
        : ListHarness(std::make_shared<ui::FileListTableViewConfig>(true, requests)),
          fileConfig(std::static_pointer_cast<ui::FileListTableViewConfig>(config)), rowRequests(std::move(requests))
    {
        plain = maker.file("/home/ann/Documents/report.pdf", 999);
        // The tests rely on these rows: 0 is an ordinary file, 1 an unticked last copy and 2 a
        // ticked last copy.
        lastCopy = maker.file("/home/ann/Music/song.mp3", 4'200'000, false, true);
        tickedLastCopy = maker.file("/home/ann/Music/copy.mp3", 4'200'000, true, true);
        presenter->displayStructure(
            std::make_shared<TestStructure>(std::vector<TestStructure::Item>{plain, lastCopy, tickedLastCopy}));
        ui::FileManagerActions::setService(fileManager);
        outline().setFocus();
    }
    // The service is static and outlives the fixture, so it is removed here.
    ~FileList() { ui::FileManagerActions::setService(nullptr); }

    // Goes from the row to its item and from the item to the painter the controller uses for it.
    ui::FileListDisplayItemCellPainter& cellFor(int row)
    {
        auto* cell = dynamic_cast<ui::FileListDisplayItemCellPainter*>(
            controller().cellPainterForItem(outline().itemAtRow(row)));
        EXPECT_NE(cell, nullptr);
        return *cell;
    }
    void clickCheckbox(int row)
    {
        const QPoint at = cellFor(row).checkboxRect(outline().rectOfRow(row)).center();
        QTest::mouseClick(outline().viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    // Counts checkbox requests alone; reveals are recorded by the file manager.
    std::size_t requests() const { return rowRequests->selections.size(); }
};

}  // namespace

TEST(FileListDisplayItemCellPainterTest, ACheckboxClickAsksTheItemAndLeavesTheRowSelectionAlone)
{
    FileList list;
    // Another row is selected first, so a checkbox click that leaked through to the row would show
    // as a changed selection.
    list.outline().selectRow(2);
    list.clickCheckbox(0);
    ASSERT_EQ(list.requests(), 1u);
    EXPECT_EQ(list.rowRequests->selections[0].id, list.plain->displayTracker().id().value);
    // The request carries the wanted state, the opposite of what the box shows now.
    EXPECT_TRUE(list.rowRequests->selections[0].selected);
    EXPECT_EQ(list.outline().selectedRow(), 2);
    // The box shows the new state only when the model answers.
    EXPECT_FALSE(list.cellFor(0).isCheckboxOn());
    // Plays the model's part: a copy of the content is changed and then set on the item.
    auto content = list.plain->content();
    content.selected = true;
    list.plain->setContent(content);
    EXPECT_TRUE(list.cellFor(0).isCheckboxOn());
    // A click elsewhere on the row selects it.
    QTest::mouseClick(list.outline().viewport(), Qt::LeftButton, Qt::NoModifier, list.rowCentre(0));
    EXPECT_EQ(list.outline().selectedRow(), 0);
    // Still 1, so the click beside the box selected the row without asking for a tick.
    EXPECT_EQ(list.requests(), 1u);
}

TEST(FileListDisplayItemCellPainterTest, TheLastCopyCannotBeTickedOnAnyPath)
{
    FileList list;
    list.fileConfig->setCanDisableLastItem(true);
    EXPECT_FALSE(list.cellFor(1).isCheckboxEnabled());
    EXPECT_TRUE(list.cellFor(2).isCheckboxEnabled());  // a ticked last copy can be unticked

    // Mouse, Return, and a Space key reaching the cell through the delegate.
    list.clickCheckbox(1);
    list.outline().selectRow(1);
    QTest::keyClick(&list.outline(), Qt::Key_Return);
    // In a file list the view itself uses Space for the preview, so a key click would not test the
    // cell. The event is handed straight to the delegate instead.
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QStyleOptionViewItem option;
    option.rect = list.outline().rectOfRow(1);
    const QModelIndex index = list.outline().flatModel().indexOfRow(1);
    // False means that the cell did not use the event.
    EXPECT_FALSE(list.outline().itemDelegate()->editorEvent(&space, &list.outline().flatModel(), option, index));
    EXPECT_EQ(list.requests(), 0u);

    // Unticking the ticked last copy works from the keyboard and the mouse.
    list.outline().selectRow(2);
    QTest::keyClick(&list.outline(), Qt::Key_Return);
    list.clickCheckbox(2);
    // Both requests ask for unticked. The first did not change the item, so the second starts from
    // the same ticked state.
    ASSERT_EQ(list.requests(), 2u);
    EXPECT_FALSE(list.rowRequests->selections[0].selected);
    EXPECT_FALSE(list.rowRequests->selections[1].selected);

    // Switching the rule on while the rows are on screen applies at once.
    list.fileConfig->setCanDisableLastItem(false);
    // With the rule off the click goes through as the third request. The item stays unticked,
    // because nobody answers the request, so row 1 is again an unticked last copy when the rule
    // returns and the next click is refused.
    list.clickCheckbox(1);
    EXPECT_EQ(list.requests(), 3u);
    list.fileConfig->setCanDisableLastItem(true);
    list.clickCheckbox(1);
    EXPECT_EQ(list.requests(), 3u);
}

TEST(FileListDisplayItemCellPainterTest, TheRevealButtonShowsAndWorksWhileThePointerIsOverTheRow)
{
    FileList list;
    list.outline().selectRow(0);
    const QRect row1 = list.outline().rectOfRow(1);
    // This one point is clicked twice, first without the pointer over the row and then with it, so
    // the hover state alone decides what the click does.
    const QPoint reveal = list.cellFor(1).revealButtonRect(row1).center();

    // Pointer elsewhere: the button is hidden, a click there selects the row.
    QTest::mouseClick(list.outline().viewport(), Qt::LeftButton, Qt::NoModifier, reveal);
    EXPECT_TRUE(list.fileManager->revealed.empty());
    EXPECT_EQ(list.outline().selectedRow(), 1);

    // The move goes to the list itself: a test move through the cursor would
    // reach whatever window an earlier test left at that place on the screen.
    const QPoint over(200, row1.center().y());
    QMouseEvent move(QEvent::MouseMove, over, list.outline().viewport()->mapToGlobal(over), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(list.outline().viewport(), &move);
    EXPECT_EQ(list.outline().hoveredRow(), 1);
    QTest::mouseClick(list.outline().viewport(), Qt::LeftButton, Qt::NoModifier, reveal);
    EXPECT_EQ(list.fileManager->revealed, std::vector<std::string>{"/home/ann/Music/song.mp3"});

    // Leaving the list hides it again.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(list.outline().viewport(), &leave);
    // -1 stands for no hovered row.
    EXPECT_EQ(list.outline().hoveredRow(), -1);
}

TEST(FileListDisplayItemCellPainterTest, TextsArePlainAndOnOneLine)
{
    FileList list;
    // The name holds no slash, since that would start a new path component. The line break is
    // dropped from the shown text, not turned into a space.
    auto markup = list.maker.file("/data/<b>bold<b>\n<img src=x>.txt", 1000);
    auto noDate = list.maker.file("/data/none", 0);
    auto content = noDate->content();
    // Both dates are cleared, so neither can fill the date column and it shows a dash.
    content.contentModificationDate.reset();
    content.contentCreationDate.reset();
    noDate->setContent(content);
    list.presenter->displayStructure(std::make_shared<TestStructure>(std::vector<TestStructure::Item>{markup, noDate}));

    auto& cell = list.cellFor(0);
    EXPECT_EQ(cell.fileNameText(), QStringLiteral("<b>bold<b><img src=x>.txt"));
    EXPECT_EQ(list.outline().flatModel().data(list.outline().flatModel().indexOfRow(0), Qt::DisplayRole).toString(),
              QStringLiteral("<b>bold<b><img src=x>.txt"));
    // Sizes use decimal units: 1000 bytes make 1 KB.
    EXPECT_EQ(cell.sizeText(), QStringLiteral("1 KB"));
    EXPECT_EQ(list.cellFor(1).sizeText(), QStringLiteral("0 B"));
    EXPECT_EQ(list.cellFor(1).dateText(), QStringLiteral("-"));
}

TEST(FileListDisplayItemCellPainterTest, SpacePreviewsTheSelectedFileAndLevelsIndent)
{
    FileList list;
    auto preview = std::make_shared<RecordingPreview>();
    ui::PreviewWindowAccess::setShared(preview);
    list.outline().selectRow(0);
    QTest::keyClick(&list.outline(), Qt::Key_Space);
    EXPECT_EQ(preview->paths, std::vector<std::string>{"/home/ann/Documents/report.pdf"});
    EXPECT_EQ(preview->toggles, 1);
    // The shared preview is static as well and must not stay set for later tests.
    ui::PreviewWindowAccess::setShared(nullptr);

    ui::FileListDisplayItemCellPainter cell;
    // The offset is 15 plus 8 for each level, so level 2 gives 31. Going back to level 0 shows
    // that it is computed anew and does not add up over calls.
    for (auto [level, offset] : {std::pair{0, 15}, {1, 23}, {2, 31}, {0, 15}}) {
        cell.setLevel(level);
        EXPECT_EQ(cell.leadingOffset(), offset);
    }
}

TEST(FileListDisplayItemCellPainterTest, ASectionsBoxAsksTheActionProviderWithItsState)
{
    struct Provider final : ui::GroupListDisplayItemCellPainterActionProvider {
        void sectionCheckBoxClicked(ui::GroupListDisplayItemCellPainter&, model::SelectionState state,
                                    const std::shared_ptr<ui::GroupListDisplayItem>& item) override
        {
            clicks.emplace_back(state, item);
        }
        std::vector<std::pair<model::SelectionState, std::shared_ptr<ui::GroupListDisplayItem>>> clicks;
    };
    auto provider = std::make_shared<Provider>();
    ListHarness list(std::make_shared<ui::FileListTableViewConfig>(false, provider));
    auto section = std::make_shared<TestSection>("Today", model::SelectionState::selected);
    auto file = list.maker.file("/d/a");
    auto structure = std::make_shared<TestStructure>(std::vector<TestStructure::Item>{section});
    structure->children(section, {file});
    list.presenter->displayStructure(structure);
    // The section is row 0 and cannot be selected, so the initial selection falls on the file at
    // row 1.
    EXPECT_EQ(list.outline().selectedRow(), 1);

    auto* cell = dynamic_cast<ui::GroupListDisplayItemCellPainter*>(list.controller().cellPainterForItem(section));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->checkBoxImageName(), QStringLiteral("checkBoxWithCheck"));
    QTest::mouseClick(list.outline().viewport(), Qt::LeftButton, Qt::NoModifier,
                      cell->checkBoxRect(list.outline().rectOfRow(0)).center());
    ASSERT_EQ(provider->clicks.size(), 1u);
    // The provider gets the state the section has now, not the one wanted next. This differs from
    // a file's checkbox, whose request carries the new state.
    EXPECT_EQ(provider->clicks[0].first, model::SelectionState::selected);
    EXPECT_EQ(provider->clicks[0].second, section);
    EXPECT_EQ(list.outline().selectedRow(), 1);  // the section row is not selected by it
    // The box changes when the section reports back.
    section->setState(model::SelectionState::mixed);
    // The same painter gives the new image without being fetched again.
    EXPECT_EQ(cell->checkBoxImageName(), QStringLiteral("checkboxMixed"));

    // A released provider: clicks are ignored.
    provider.reset();
    // The recorder is gone, so there is nothing left to count; the step passes if the click
    // returns without reaching the released provider.
    QTest::mouseClick(list.outline().viewport(), Qt::LeftButton, Qt::NoModifier,
                      cell->checkBoxRect(list.outline().rectOfRow(0)).center());
}
