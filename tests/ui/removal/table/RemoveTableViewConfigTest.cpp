/*
 * Checks the removal list's behaviour through a real outline widget fed with fake items: layout
 * per view mode, painting, ticking, context menu and preview. RemoveTable displays a structure,
 * then tests send mouse and key events to the outline and read the effects from the fakes, the
 * cell painters or a recording service. Ticking is a round trip: input only adds a request to the
 * item, and the row changes once the test publishes the new state. Row numbers in the tests count
 * every visible row, headers and folders included. The file manager and preview services are set
 * globally, so the tests that install them clear them at the end.
 */
#include "ui/removal/table/RemoveTableViewConfig.h"

#include "ui/removal/cells/RemoveRowFakes.h"

#include "ui/removal/cells/RemoveFolderCellPainter.h"
#include "ui/removal/cells/RemoveItemCellPainter.h"
#include "ui/removal/cells/RemoveResultGroupCellPainter.h"
#include "ui/removal/cells/RemoveTableRowView.h"
#include "ui/views/filemanager/FileManagerActions.h"
#include "ui/views/lists/PreviewWindowAccess.h"
#include "ui/views/outline/ListHarness.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace tdl;
using namespace tdl::uitest;
using removal::RemoveItemState;
using removal::RemoveListView;

namespace {

// Harness around the config under test, with a recording gateway passed in. The table member is
// the base's config under its concrete type, which the static cast may assume because the
// constructor created it.
struct RemoveTable : ListHarness {
    std::shared_ptr<ui::RemoveTableViewConfig> table;

    RemoveTable()
        : ListHarness(std::make_shared<ui::RemoveTableViewConfig>(std::make_shared<RowRecordingGateway>()),
                      QSize(640, 480)),
          table(std::static_pointer_cast<ui::RemoveTableViewConfig>(config))
    {}

    void show(RemoveListView mode, std::vector<TestStructure::Item> roots)
    {
        // The presenter's order: the mode first, then the structure.
        table->setViewMode(mode);
        // The roots are moved into the structure, so a caller that needs the items later must keep
        // its own shared pointers, as the tests do.
        presenter->displayStructure(removeStructure(std::move(roots)));
        paint();
    }
    // Returns a painter the caller does not own. Tests cast it to the kind they expect, where null
    // means the row is of another kind, and ask again after a change instead of keeping an old
    // pointer.
    ui::CellPainter* cell(int row) { return controller().cellPainterForItem(outline().itemAtRow(row)); }
    // Opens the menu as a right click would: a context event at x 200 on the row's vertical
    // centre, with the matching screen position. Returns null for a row that offers no menu.
    QMenu* contextMenuAt(int row)
    {
        const QPoint at(200, rowCentre(row).y());
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, outline().viewport()->mapToGlobal(at));
        // sendEvent delivers synchronously, so the outline has already handled the event when the
        // menu is read below.
        QApplication::sendEvent(outline().viewport(), &event);
        return outline().shownContextMenu();
    }
};

// The item starts out ticked, which is why the first request in the ticking test is false.
std::shared_ptr<FakeRemoveItem> file(const std::string& path)
{
    return std::make_shared<FakeRemoveItem>(path);
}

}  // namespace

TEST(RemoveTableViewConfigTest, TheThreeViewModesOfOneListWithTheirCellsHeightsAndIndentation)
{
    RemoveTable list;
    auto a = file("/home/ann/x/a.txt");
    auto b = file("/home/ann/y/b.txt");

    // Plain: the rows as given, not indented.
    list.show(RemoveListView::plane, {a, b});
    ASSERT_EQ(list.outline().numberOfRows(), 2);
    EXPECT_EQ(list.outline().indentationPerLevel(), 0);
    EXPECT_EQ(list.outline().rectOfRow(0).height(), 56);
    auto* first = dynamic_cast<ui::RemoveItemCellPainter*>(list.cell(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->item(), a);
    // 15 is the base offset that deeper levels add to.
    EXPECT_EQ(first->leadingOffset(), 15);
    EXPECT_FALSE(list.table->isGroupItem(a));

    // Folders: 30-pixel folder rows (group rows) over their files, one level in.
    auto x = std::make_shared<FakeFolder>("/home/ann/x", std::vector<TestStructure::Item>{a});
    auto y = std::make_shared<FakeFolder>("/home/ann/y", std::vector<TestStructure::Item>{b});
    list.show(RemoveListView::folders, {x, y});
    // Rows are x, a, y, b, so the second folder is row 2 and its file row 3.
    ASSERT_EQ(list.outline().numberOfRows(), 4);
    EXPECT_EQ(list.outline().indentationPerLevel(), 15);
    EXPECT_EQ(list.outline().rectOfRow(0).height(), 30);
    EXPECT_EQ(list.outline().rectOfRow(1).height(), 56);
    EXPECT_TRUE(list.table->isGroupItem(x));
    auto* folder = dynamic_cast<ui::RemoveFolderCellPainter*>(list.cell(2));
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->item(), y);
    EXPECT_EQ(folder->pathControl().url(), QStringLiteral("/home/ann/y"));
    EXPECT_EQ(folder->leadingOffset(), 15);
    auto* inFolder = dynamic_cast<ui::RemoveItemCellPainter*>(list.cell(3));
    ASSERT_NE(inFolder, nullptr);
    EXPECT_EQ(inFolder->item(), b);
    // The base 15 plus one level of 15.
    EXPECT_EQ(inFolder->leadingOffset(), 30);

    // Outline: /home > /home/ann > x, y, each with its file.
    auto ox = std::make_shared<FakeFolder>("/home/ann/x", std::vector<TestStructure::Item>{a});
    auto oy = std::make_shared<FakeFolder>("/home/ann/y", std::vector<TestStructure::Item>{b});
    auto ann = std::make_shared<FakeFolder>("/home/ann", std::vector<TestStructure::Item>{ox, oy});
    auto home = std::make_shared<FakeFolder>("/home", std::vector<TestStructure::Item>{ann});
    list.show(RemoveListView::outline, {home});
    // Rows are home, ann, x, a, y, b. The last file is row 5 and sits at level 3, counting from 0,
    // which gives an offset of 15 + 45 = 60.
    ASSERT_EQ(list.outline().numberOfRows(), 6);
    EXPECT_EQ(list.outline().levelForItem(b.get()), 3);
    auto* deep = dynamic_cast<ui::RemoveItemCellPainter*>(list.cell(5));
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(deep->leadingOffset(), 15 + 3 * 15);

    // Back to plain: the indentation goes with the next structure.
    list.show(RemoveListView::plane, {a, b});
    EXPECT_EQ(list.outline().indentationPerLevel(), 0);
    // The file that stood at 60 in the outline is back at the base offset, so no level is left
    // over from the earlier mode.
    EXPECT_EQ(dynamic_cast<ui::RemoveItemCellPainter*>(list.cell(1))->leadingOffset(), 15);
}

TEST(RemoveTableViewConfigTest, ResultHeadersAreGroupRowsWithTheirTitles)
{
    RemoveTable list;
    auto failed = file("/d/locked.txt");
    failed->publish(true, failedWith("Moving this file to Trash failed\nIt is locked."));
    auto removed = file("/d/gone.txt");
    removed->publish(true, RemoveItemState::removed());
    auto notRemoved = std::make_shared<displaylists::RemoveResultGroupItem>(
        false, std::vector<std::shared_ptr<displaylists::BaseListDisplayItem>>{failed});
    auto done = std::make_shared<displaylists::RemoveResultGroupItem>(
        true, std::vector<std::shared_ptr<displaylists::BaseListDisplayItem>>{removed});
    // Rows are the failed header, its file, the removed header, its file. The headers are
    // therefore rows 0 and 2, and they nest their files even in the plain mode.
    list.show(RemoveListView::plane, {notRemoved, done});

    ASSERT_EQ(list.outline().numberOfRows(), 4);
    for (int row : {0, 2}) {
        EXPECT_TRUE(list.table->isGroupItem(list.outline().itemAtRow(row)));
        EXPECT_EQ(list.outline().rectOfRow(row).height(), 30);
    }
    // The title follows from the flag given to the group: false reads "Not Removed" and true reads
    // "Removed".
    auto* header = dynamic_cast<ui::RemoveResultGroupCellPainter*>(list.cell(0));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->resultTitleText(), QStringLiteral("Not Removed"));
    header = dynamic_cast<ui::RemoveResultGroupCellPainter*>(list.cell(2));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->resultTitleText(), QStringLiteral("Removed"));
    // Headers can be selected like any row.
    list.outline().selectRow(0);
    EXPECT_EQ(list.outline().selectedRow(), 0);
}

TEST(RemoveTableViewConfigTest, StripesFollowTheRowIndexWhateverTheKindAndTheSelectionIsLightBlue)
{
    RemoveTable list;
    auto a = file("/d/a");
    auto b = file("/d/b");
    auto folder = std::make_shared<FakeFolder>("/d", std::vector<TestStructure::Item>{a, b});
    auto c = file("/e/c");
    auto other = std::make_shared<FakeFolder>("/e", std::vector<TestStructure::Item>{c});
    // Rows are folder, a, b, other, c. The two folders fall on an even and an odd index, so a
    // stripe chosen by kind instead of index would show up.
    list.show(RemoveListView::folders, {folder, other});
    ASSERT_EQ(list.outline().numberOfRows(), 5);
    list.outline().selectRow(2);

    // Colours are read from the rendered viewport, so the check covers what is really painted.
    const QImage picture = list.outline().viewport()->grab().toImage();
    const int x = list.outline().viewport()->width() - 4;  // right of every cell's content
    // Even rows are white and odd rows f9fafc; row 2 is even but selected, so it has the selection
    // colour instead.
    const std::vector<const char*> expected{"ffffff", "f9fafc", "f3fcff", "f9fafc", "ffffff"};
    for (int row = 0; row < 5; ++row) {
        const QRect rect = list.outline().rectOfRow(row);
        EXPECT_EQ(QColor(picture.pixel(x, rect.center().y())).name(),
                  QStringLiteral("#") + QLatin1String(expected[row]))
            << "row " << row;
        // The separator along the bottom edge.
        EXPECT_EQ(QColor(picture.pixel(x, rect.bottom())).name(), QStringLiteral("#eaebf1")) << "row " << row;
        // The row view has to agree with the painted stripe: rows 1 and 3 are odd, whether folder
        // or file.
        auto* rowView =
            dynamic_cast<ui::RemoveTableRowView*>(list.table->rowView(list.outline().itemAtRow(row), list.outline()));
        ASSERT_NE(rowView, nullptr);
        EXPECT_EQ(rowView->isOdd(), row % 2 == 1);
    }
    // The selection is never emptied by a click below the rows.
    QTest::mouseClick(list.outline().viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 460));
    // The rows take up 30 + 56 + 56 + 30 + 56 = 228 pixels, so a click at y 460 hits none of them
    // and b stays selected.
    EXPECT_EQ(list.outline().selectedRow(), 2);
}

TEST(RemoveTableViewConfigTest, UntickingByClickAndKeyboardAsksTheItemAndWaitsForTheModel)
{
    RemoveTable list;
    auto a = file("/d/a.txt");
    auto b = file("/d/b.txt");
    auto folder = std::make_shared<FakeFolder>("/d", std::vector<TestStructure::Item>{a, b});
    // Rows are the folder, a and b. The mouse works on a in row 1 and the keyboard on b in row 2,
    // which keeps their request lists apart.
    list.show(RemoveListView::folders, {folder});
    list.outline().setFocus();
    auto* cell = dynamic_cast<ui::RemoveItemCellPainter*>(list.cell(1));
    ASSERT_NE(cell, nullptr);
    // Taken once and reused for the later click, as ticking does not move the row.
    const QPoint box = cell->checkBoxRect(list.outline().rectOfRow(1)).center();

    // A click on the box: a request, the row selection stays, the tick stays.
    list.outline().selectRow(2);
    QTest::mouseClick(list.outline().viewport(), Qt::LeftButton, Qt::NoModifier, box);
    // A request holds the wanted value, not a toggle: the ticked item is asked to become false.
    EXPECT_EQ(a->requests, std::vector<bool>{false});
    EXPECT_EQ(list.outline().selectedRow(), 2);
    // The tick is still on because nothing has been published yet; a cell that switched itself
    // would fail here.
    EXPECT_TRUE(dynamic_cast<ui::RemoveItemCellPainter*>(list.cell(1))->isCheckBoxOn());
    // The model's answer unticks the row and repaints it, that row alone.
    QSignalSpy repaints(&list.outline().flatModel(), &QAbstractItemModel::dataChanged);
    // The spy is created just before this, so it counts only the repaint caused by the published
    // state.
    a->publish(false, RemoveItemState::none());
    ASSERT_EQ(repaints.size(), 1);
    // The signal's first argument is the top-left index of the changed range, converted here to an
    // outline row.
    EXPECT_EQ(ui::OutlineFlatModel::rowOfIndex(repaints.at(0).at(0).toModelIndex()), 1);
    EXPECT_FALSE(dynamic_cast<ui::RemoveItemCellPainter*>(list.cell(1))->isCheckBoxOn());
    QTest::mouseClick(list.outline().viewport(), Qt::LeftButton, Qt::NoModifier, box);
    // The item now shows unticked, so the same click asks for true. The outer parentheses keep the
    // macro from splitting the list at its comma.
    EXPECT_EQ(a->requests, (std::vector<bool>{false, true}));

    // Return on the selected file, each time the opposite of what it shows.
    QTest::keyClick(&list.outline(), Qt::Key_Return);
    // The key acts on the selected row, b, although the last click was on a's box.
    EXPECT_EQ(b->requests, std::vector<bool>{false});
    b->publish(false, RemoveItemState::none());
    QTest::keyClick(&list.outline(), Qt::Key_Return);
    EXPECT_EQ(b->requests, (std::vector<bool>{false, true}));
    // Return on a folder row does nothing.
    list.outline().selectRow(0);
    QTest::keyClick(&list.outline(), Qt::Key_Return);
    // Both counts stay at the two requests made earlier, so Return on a folder is not passed on to
    // its files.
    EXPECT_EQ(a->requests.size(), 2u);
    EXPECT_EQ(b->requests.size(), 2u);
}

// Covers three ways to a hidden box: the third publish argument, a removed state and a failed
// state. The last two keep the published tick at true, so the hiding does not depend on it.
TEST(RemoveTableViewConfigTest, AHiddenBoxCannotBeSwitchedByMouseOrKeyboard)
{
    RemoveTable list;
    auto skipped = file("/d/skipped.txt");
    skipped->publish(false, RemoveItemState::none(), true);
    auto removed = file("/d/removed.txt");
    removed->publish(true, RemoveItemState::removed());
    auto failed = file("/d/failed.txt");
    failed->publish(true, failedWith("Removal of this file failed\nIt is locked."));
    list.show(RemoveListView::plane, {skipped, removed, failed});
    list.outline().setFocus();
    for (int row = 0; row < 3; ++row) {
        auto* cell = dynamic_cast<ui::RemoveItemCellPainter*>(list.cell(row));
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cell->isCheckBoxHidden());
        // The box rectangle can be computed even while the box is hidden, so the click lands
        // exactly where the box would be.
        QTest::mouseClick(list.outline().viewport(), Qt::LeftButton, Qt::NoModifier,
                          cell->checkBoxRect(list.outline().rectOfRow(row)).center());
        // Return acts on the selection, so each row is selected before the key is sent.
        list.outline().selectRow(row);
        QTest::keyClick(&list.outline(), Qt::Key_Return);
    }
    EXPECT_TRUE(skipped->requests.empty());
    EXPECT_TRUE(removed->requests.empty());
    EXPECT_TRUE(failed->requests.empty());
}

TEST(RemoveTableViewConfigTest, OnlyFilesStillThereHaveAMenuAndItsActionsNeedTheFile)
{
    RemoveTable list;
    auto fileManager = std::make_shared<RecordingFileManager>();
    // The service is global; the recorder receives the calls the menu actions make and is removed
    // again at the end of the test.
    ui::FileManagerActions::setService(fileManager);
    auto waiting = file("/d/waiting.txt");
    auto failed = file("/d/failed.txt");
    failed->publish(true, failedWith("Removal failed\nLocked."));
    auto removed = file("/d/removed.txt");
    removed->publish(true, RemoveItemState::removed());
    auto folder = std::make_shared<FakeFolder>("/d", std::vector<TestStructure::Item>{waiting, failed, removed});
    // Rows are the folder, waiting, failed and removed, numbered 0 to 3.
    list.show(RemoveListView::folders, {folder});

    for (int row : {1, 2}) {
        QMenu* menu = list.contextMenuAt(row);
        // Fatal, because the menu is used right below; the row number in the message tells which
        // pass of the loop failed.
        ASSERT_NE(menu, nullptr) << "row " << row;
        ASSERT_EQ(menu->actions().size(), 2);
        EXPECT_EQ(menu->actions().at(0)->text(), QStringLiteral("Show in File Manager"));
        EXPECT_EQ(menu->actions().at(1)->text(), QStringLiteral("Properties"));
        // Row 1 triggers the first action and row 2 the second, so each recorder list ends up with
        // exactly one path, each from a different file.
        menu->actions().at(row == 1 ? 0 : 1)->trigger();
        menu->close();
    }
    EXPECT_EQ(fileManager->revealed, std::vector<std::string>{"/d/waiting.txt"});
    EXPECT_EQ(fileManager->shownInfo, std::vector<std::string>{"/d/failed.txt"});
    EXPECT_EQ(list.table->menuSelectionItem(), nullptr);  // cleared by the action

    // A removed file has nothing left to show, and a folder row is not a file, so neither offers a
    // menu.
    EXPECT_EQ(list.contextMenuAt(3), nullptr);  // removed
    EXPECT_EQ(list.contextMenuAt(0), nullptr);  // folder

    // "Properties" after the file left the list does nothing.
    QMenu* menu = list.contextMenuAt(1);
    ASSERT_NE(menu, nullptr);
    // The menu stays open while the list is replaced by one with only the failed file, so its
    // action fires for a row that is gone.
    list.show(RemoveListView::plane, {failed});
    waiting.reset();
    menu->actions().at(1)->trigger();
    menu->close();
    // The one entry is from the failed file in the loop above; the late trigger added none.
    EXPECT_EQ(fileManager->shownInfo.size(), 1u);
    ui::FileManagerActions::setService(nullptr);
}

TEST(RemoveTableViewConfigTest, SpacePreviewsTheSelectedFileAndNothingElse)
{
    RemoveTable list;
    auto preview = std::make_shared<RecordingPreview>();
    // The shared preview is global too, so the recorder stands in for it until it is cleared at
    // the end.
    ui::PreviewWindowAccess::setShared(preview);
    auto a = file("/d/photo.jpg");
    auto folder = std::make_shared<FakeFolder>("/d", std::vector<TestStructure::Item>{a});
    list.show(RemoveListView::folders, {folder});
    list.outline().setFocus();
    list.outline().selectRow(1);
    // Space is pressed twice without changing the selection. Each press passes the path and
    // toggles the preview, so the path is recorded twice and the count reaches 2.
    QTest::keyClick(&list.outline(), Qt::Key_Space);
    QTest::keyClick(&list.outline(), Qt::Key_Space);
    EXPECT_EQ(preview->paths, (std::vector<std::string>{"/d/photo.jpg", "/d/photo.jpg"}));
    EXPECT_EQ(preview->toggles, 2);
    list.outline().selectRow(0);
    QTest::keyClick(&list.outline(), Qt::Key_Space);
    // Row 0 is the folder, so Space there leaves the count at 2.
    EXPECT_EQ(preview->toggles, 2);
    ui::PreviewWindowAccess::setShared(nullptr);
}
