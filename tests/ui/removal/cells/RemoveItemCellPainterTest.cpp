/*
 * Checks what a row of the remove list shows for its item, before, during and after a removal. A
 * fake item publishes its selection, result and skipped state, the cell is configured with it, and
 * the test reads back the check box, state button, texts and icon. Cells are reused for other
 * items, so configuring one must replace all that the last item left behind. Names come from the
 * disk, so they are treated as plain text on one line.
 */
#include "ui/removal/cells/RemoveItemCellPainter.h"

#include "RemoveRowFakes.h"

#include "ui/removal/cells/RemoveFolderCellPainter.h"
#include "ui/removal/cells/RemoveResultGroupCellPainter.h"
#include "ui/removal/popover/RemoveStateButton.h"
#include "ui/support/UiTestApplication.h"
#include "ui/views/cells/FileIconCache.h"

#include <QDateTime>
#include <QLocale>

#include <gtest/gtest.h>

using namespace tdl;
using namespace tdl::uitest;
using removal::RemoveItemState;
using Button = ui::RemoveStateButton;

namespace {

// The selected, state and skipping fields are input; the rest is expected output. The image, type
// and error fields are compared only when the button is visible, so rows with a hidden button
// leave them empty.
struct StateCase {
    const char* name;
    bool selected;
    RemoveItemState state;
    bool skipping;
    // What the row shows.
    bool checkBoxHidden;
    bool checkBoxOn;
    bool buttonHidden;
    const char* image;
    Button::ButtonType type;
    bool hasError;
};

}  // namespace

// A result hides the check box and brings up the state button, while skipping hides the box and
// shows no button. The button takes the push-in type only when there is an error to explain.
TEST(RemoveItemCellPainterTest, TheCheckBoxAndTheStateButtonFollowEachState)
{
    application();
    const std::vector<StateCase> cases{
        {"ticked, before the run", true, RemoveItemState::none(), false, false, true, true, "", {}, false},
        {"unticked, before the run", false, RemoveItemState::none(), false, false, false, true, "", {}, false},
        {"skipped by the running removal", false, RemoveItemState::none(), true, true, false, true, "", {}, false},
        {"removed", true, RemoveItemState::removed(), false, true, true, false, "remove_result_ok",
         Button::ButtonType::momentaryChange, false},
        {"failed with its reason", true, failedWith("Removal of this file failed\nIt is locked."), false, true, true,
         false, "remove_result_error", Button::ButtonType::momentaryPushIn, true},
        // A failure without an error is still a failure, with nothing to explain.
        {"failed without a reason", true, RemoveItemState::failed(std::nullopt), false, true, true, false,
         "remove_result_error", Button::ButtonType::momentaryChange, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto item = std::make_shared<FakeRemoveItem>("/d/a.txt");
        // Published before configure, so the cell has to read the current state and cannot wait
        // for a change.
        item->publish(c.selected, c.state, c.skipping);
        ui::RemoveItemCellPainter cell;
        cell.configure(item);
        EXPECT_EQ(cell.isCheckBoxHidden(), c.checkBoxHidden);
        // Compared even while the box is hidden, because it must still follow the item's
        // selection.
        EXPECT_EQ(cell.isCheckBoxOn(), c.checkBoxOn);
        EXPECT_EQ(cell.stateButton().isHidden(), c.buttonHidden);
        if (!c.buttonHidden) {
            EXPECT_EQ(cell.stateButton().imageName(), QString::fromLatin1(c.image));
            EXPECT_EQ(cell.stateButton().buttonType(), c.type);
            EXPECT_EQ(cell.stateButton().error().has_value(), c.hasError);
        }
        // The static helper decides from the item alone and must agree with what the configured
        // cell shows.
        EXPECT_EQ(ui::RemoveItemCellPainter::isCheckBoxShown(*item), !c.checkBoxHidden);
    }
}

TEST(RemoveItemCellPainterTest, AReconfiguredCellShowsItsNewItemWhole)
{
    application();
    auto failed = std::make_shared<FakeRemoveItem>("/d/failed.txt", 5000);
    failed->publish(true, failedWith("Removal failed\nLocked."));
    auto waiting = std::make_shared<FakeRemoveItem>("/d/waiting.txt", 12'345);
    ui::RemoveItemCellPainter cell;
    cell.setModel(std::make_shared<RowRecordingGateway>());
    cell.configure(failed);
    // The first item leaves an error button and a hidden check box, and both have to be undone
    // here.
    cell.configure(waiting);
    EXPECT_EQ(cell.fileNameText(), QStringLiteral("waiting.txt"));
    // 12'345 bytes round to 12 KB, with no decimals at this size.
    EXPECT_EQ(cell.sizeText(), QStringLiteral("12 KB"));
    EXPECT_FALSE(cell.isCheckBoxHidden());
    EXPECT_TRUE(cell.stateButton().isHidden());
    // Clicking the box off and on asks for false and then true.
    cell.checkBoxAction(false);
    cell.checkBoxAction(true);
    EXPECT_EQ(waiting->requests, (std::vector<bool>{false, true}));
    // The first item gets no request, so a click in a reused cell cannot change the file it showed
    // before.
    EXPECT_TRUE(failed->requests.empty());
}

TEST(RemoveItemCellPainterTest, NamesAndPathsArePlainTextOnOneLine)
{
    application();
    // A name holds no slash; a folder above it may look like markup too.
    const std::string folder = "/data/<i>x</i>";
    auto markup = std::make_shared<FakeRemoveItem>(folder + "/<b>x<b> &amp;.txt");
    auto image = std::make_shared<FakeRemoveItem>(folder + "/<img src=x>");
    auto broken = std::make_shared<FakeRemoveItem>("/data/two\r\nlines.txt");
    ui::RemoveItemCellPainter cell;
    cell.configure(markup);
    EXPECT_EQ(cell.fileNameText(), QStringLiteral("<b>x<b> &amp;.txt"));
    EXPECT_EQ(cell.accessibleText(), QStringLiteral("<b>x<b> &amp;.txt"));
    // The path is split at its slashes, so the one in "</i>" also divides and "<i>x</i>" becomes
    // "<i>x<" and "i>". The leading slash adds no empty item.
    EXPECT_EQ(cell.path().items(),
              (QStringList{QStringLiteral("data"), QStringLiteral("<i>x<"), QStringLiteral("i>"),
                           QStringLiteral("<b>x<b> &amp;.txt")}));
    cell.configure(image);
    EXPECT_EQ(cell.fileNameText(), QStringLiteral("<img src=x>"));
    cell.configure(broken);
    // The line break is removed, not replaced by a space, so the name stays on one line.
    EXPECT_EQ(cell.fileNameText(), QStringLiteral("twolines.txt"));
    // The path keeps the real name.
    EXPECT_EQ(cell.path().url(), QStringLiteral("/data/two\r\nlines.txt"));

    auto node = std::make_shared<FakeFolder>(folder, std::vector<TestStructure::Item>{});
    ui::RemoveFolderCellPainter folderCell;
    folderCell.configure(node);
    EXPECT_EQ(folderCell.pathControl().items(),
              (QStringList{QStringLiteral("data"), QStringLiteral("<i>x<"), QStringLiteral("i>")}));
    // A folder row gives its whole path as accessible text, where a file row gives only the name.
    EXPECT_EQ(folderCell.accessibleText(), QString::fromStdString(folder));
}

TEST(RemoveItemCellPainterTest, SizeDateAndIcon)
{
    application();
    auto item = std::make_shared<FakeRemoveItem>("/d/song.mp3", 4'200'000);
    ui::RemoveItemCellPainter cell;
    cell.configure(item);
    // Decimal again: 4'200'000 / 1'000'000 = 4.2, where units of 1024 would give 4.0.
    EXPECT_EQ(cell.sizeText(), QStringLiteral("4.2 MB"));
    const auto msecs =
        std::chrono::duration_cast<std::chrono::milliseconds>(item->contentModificationDate()->time_since_epoch());
    // The expected text comes from the default locale, so the test does not depend on the
    // machine's date format.
    EXPECT_EQ(cell.dateText(), QLocale().toString(QDateTime::fromMSecsSinceEpoch(msecs.count()), QLocale::ShortFormat));
    // QIcon has no equality operator, so the icons are compared as rendered images.
    const auto picture = [](const QIcon& icon) { return icon.pixmap(32, 32).toImage(); };
    // The two paths share only the extension, so the icon must come from that and not from the
    // file itself.
    EXPECT_EQ(picture(cell.icon()), picture(ui::FileIconCache::shared().iconForPath(QStringLiteral("x.mp3"))));
    item->setDate(std::nullopt);
    // The cell was not configured again, so a date that disappears later must also be shown as a
    // dash.
    EXPECT_EQ(cell.dateText(), QStringLiteral("-"));

    auto folder = std::make_shared<FakeRemoveItem>("/d/Old Photos", 0, true, true);
    cell.configure(folder);
    EXPECT_EQ(picture(cell.icon()), picture(ui::FileIconCache::shared().folderIcon()));
    EXPECT_EQ(cell.sizeText(), QStringLiteral("0 B"));
    auto plain = std::make_shared<FakeRemoveItem>("/d/README");
    cell.configure(plain);
    // A name with no extension gets the same icon as any other plain file.
    EXPECT_EQ(picture(cell.icon()), picture(ui::FileIconCache::shared().iconForPath(QStringLiteral("file"))));
}
