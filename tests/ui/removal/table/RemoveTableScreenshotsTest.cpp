/*
 * Renders the removal list, a failure popover and a read-only disk alert from fake data and saves
 * each as a picture. For the list, a test builds fake items, publishes their states on them and
 * hands them to a Sheet, which sets the view mode, displays the structure and takes the focus; the
 * window is then grabbed. Failed items carry an error built by the production configurator, so its
 * real wording appears. The tests compare no pixels: they check that saving succeeded and that the
 * widgets they needed were there.
 */
#include "ui/removal/table/RemoveTableViewConfig.h"

#include "ui/removal/cells/RemoveRowFakes.h"

#include "removal/FakeRemovalFileSystem.h"
#include "support/FixedMountTable.h"

#include "foundation/ManualExecutor.h"
#include "removal/errors/ErrorAlertConfigurator.h"
#include "ui/frame/WidgetWindowRef.h"
#include "ui/removal/alerts/ReadOnlyDisksAlertController.h"
#include "ui/removal/cells/RemoveItemCellPainter.h"
#include "ui/removal/popover/RemoveErrorViewController.h"
#include "ui/shell/QtAlertPresenter.h"
#include "ui/support/Screenshots.h"
#include "ui/views/outline/ListHarness.h"

#include <QDir>
#include <QMessageBox>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

// The remove sheet's list as a user sees it: `make screenshots` writes the
// pictures to build/screenshots/; in a plain run they are rendered and dropped.

using namespace tdl;
using namespace tdl::uitest;
using removal::RemoveItemState;
using removal::RemoveListView;

namespace {

// Both the item paths and the configurator call in lockedError use this value, so they agree on
// which folder is home.
const std::string kHome = QDir::homePath().toStdString();

struct Sheet : ListHarness {
    // The same object as the base's config, kept under its concrete type. The static cast is sound
    // because the constructor itself creates that type, and the base is initialised before this
    // member.
    std::shared_ptr<ui::RemoveTableViewConfig> table;
    explicit Sheet(QSize size = QSize(700, 430))
        : ListHarness(std::make_shared<ui::RemoveTableViewConfig>(), size),
          table(std::static_pointer_cast<ui::RemoveTableViewConfig>(config))
    {}
    void show(RemoveListView mode, std::vector<TestStructure::Item> roots)
    {
        // The mode has to be in place before the structure arrives, since the structure is laid
        // out under the mode then in force.
        table->setViewMode(mode);
        presenter->displayStructure(removeStructure(std::move(roots)));
        // Qt gives a widget real keyboard focus only inside an active window, so activation is
        // requested before the focus is set.
        window.activateWindow();
        outline().setFocus();
    }
};

// Sizes are 64-bit because the larger samples, such as 3'480'000'000, exceed the 2'147'483'647 a
// 32-bit int can hold.
std::shared_ptr<FakeRemoveItem> row(const std::string& path, std::int64_t size, bool selected = true)
{
    return std::make_shared<FakeRemoveItem>(path, size, selected);
}

// Produces the error a locked file would carry: the configurator turns the reason into title,
// message and help URL, and the first two are joined by a newline into one text.
model::AppError lockedError(const std::string& path)
{
    const removal::RemoveErrorType reason{removal::RemoveErrorType::Kind::FileLocked, path};
    const auto text = removal::ErrorAlertConfigurator::configure(
        reason, {removal::RemoveErrorExpandedInfo(path, path, false)}, removal::RemoveOperations::Option::moveToTrash(),
        std::nullopt, kHome);
    return model::AppErrors::makeError(model::AppErrors::removalFailureCode, text.title + "\n" + text.message,
                                       text.helpURL);
}

}  // namespace

TEST(RemoveTableScreenshotsTest, RowsInEachState)
{
    Sheet sheet;
    auto waiting = row(kHome + "/Videos/Holiday 2023/beach-drone-4k.mov", 3'480'000'000);
    auto unticked = row(kHome + "/Downloads/debian-12.5.0-amd64-DVD-1.iso", 3'900'000'000, false);
    // The name contains tags and an entity, so the picture shows whether it is drawn literally or
    // interpreted as rich text.
    auto markup = row(kHome + "/Documents/<b>draft<b> &amp; notes.txt", 12'000);
    auto skipped = row(kHome + "/Music/<img src=x>", 612'000'000, false);
    // State and tick equal those of the plain unticked row; only the third argument sets this row
    // apart.
    skipped->publish(false, RemoveItemState::none(), true);
    auto removed = row(kHome + "/Pictures/IMG_2041.JPG", 4'300'000);
    removed->publish(true, RemoveItemState::removed());
    auto failed = row(kHome + "/Documents/tax-return-2023.pdf", 3'100'000);
    failed->publish(true, RemoveItemState::failed(lockedError(failed->url())));
    // Still a single item row, unlike a FakeFolder, which brings child rows with it.
    auto folder = std::make_shared<FakeRemoveItem>(kHome + "/Downloads/old installers", 245'700'000, true, true);
    sheet.show(RemoveListView::plane, {waiting, unticked, markup, folder, skipped, removed, failed});
    // Row 2 is the item with markup in its name, so the selection is drawn over that text.
    sheet.outline().selectRow(2);
    EXPECT_TRUE(saveScreenshot(sheet.window, QStringLiteral("remove-list-states")));
}

TEST(RemoveTableScreenshotsTest, FoldersOutlineAndResultHeaders)
{
    Sheet folders;
    auto a = row(kHome + "/Pictures/Session/IMG_0001.HEIC", 2'400'000);
    auto b = row(kHome + "/Pictures/Session/IMG_0002.HEIC", 2'600'000);
    auto c = row(kHome + "/Documents/Projects/2018/draft backup.tar.gz", 1'250'000'000);
    auto session = std::make_shared<FakeFolder>(kHome + "/Pictures/Session", std::vector<TestStructure::Item>{a, b});
    auto projects =
        std::make_shared<FakeFolder>(kHome + "/Documents/Projects/2018", std::vector<TestStructure::Item>{c});
    // Rows come out as session, a, b, projects, c, so row 1 below is the first picture file.
    folders.show(RemoveListView::folders, {session, projects});
    folders.outline().selectRow(1);
    EXPECT_TRUE(saveScreenshot(folders.window, QStringLiteral("remove-list-folders")));

    Sheet outline;
    auto pictures = std::make_shared<FakeFolder>(kHome + "/Pictures", std::vector<TestStructure::Item>{session});
    auto documents = std::make_shared<FakeFolder>(kHome + "/Documents", std::vector<TestStructure::Item>{projects});
    // One level deeper: pictures, session, a, b, documents, projects, c. Row 2 is again the first
    // picture file, now under two folders.
    outline.show(RemoveListView::outline, {pictures, documents});
    outline.outline().selectRow(2);
    EXPECT_TRUE(saveScreenshot(outline.window, QStringLiteral("remove-list-outline")));

    Sheet results;
    // The items are shared with the two sheets above, so their results are published only after
    // those pictures have been taken.
    a->publish(true, RemoveItemState::removed());
    b->publish(true, RemoveItemState::removed());
    c->publish(true, RemoveItemState::failed(lockedError(c->url())));
    auto notRemoved = std::make_shared<displaylists::RemoveResultGroupItem>(
        false, std::vector<std::shared_ptr<displaylists::BaseListDisplayItem>>{c});
    auto done = std::make_shared<displaylists::RemoveResultGroupItem>(
        true, std::vector<std::shared_ptr<displaylists::BaseListDisplayItem>>{a, b});
    // Rows are the failed header, c, the removed header, a, b; row 1 selects the failed file.
    results.show(RemoveListView::plane, {notRemoved, done});
    results.outline().selectRow(1);
    EXPECT_TRUE(saveScreenshot(results.window, QStringLiteral("remove-list-results")));
}

TEST(RemoveTableScreenshotsTest, FailurePopover)
{
    Sheet sheet(QSize(700, 330));
    auto failed = row(kHome + "/Documents/<b>draft<b> &amp; notes.txt", 3'100'000);
    failed->publish(true, RemoveItemState::failed(lockedError(failed->url())));
    auto removed = row(kHome + "/Pictures/IMG_2041.JPG", 4'300'000);
    removed->publish(true, RemoveItemState::removed());
    sheet.show(RemoveListView::plane, {failed, removed});
    auto* cell =
        dynamic_cast<ui::RemoveItemCellPainter*>(sheet.controller().cellPainterForItem(sheet.outline().itemAtRow(0)));
    ASSERT_NE(cell, nullptr);
    // The button's rectangle is derived from the row's, in viewport coordinates, which is why the
    // click goes to the viewport and not to the window.
    const QRect button = cell->stateButtonRect(sheet.outline().rectOfRow(0));
    QTest::mouseClick(sheet.outline().viewport(), Qt::LeftButton, Qt::NoModifier, button.center());
    ui::RemoveErrorViewController* popover = cell->stateButton().popover();
    // A fatal check, because the pointer is dereferenced right after it.
    ASSERT_NE(popover, nullptr);
    ASSERT_TRUE(popover->isVisible());

    // The popup is a window of its own: the picture puts it over the list
    // where it stands on the screen.
    QPixmap picture = sheet.window.grab();
    {
        // The inner block ends the painter before the pixmap is saved. The popover's position is
        // in screen coordinates and is mapped into the window's own to place it.
        QPainter painter(&picture);
        painter.drawPixmap(sheet.window.mapFromGlobal(popover->pos()), popover->grab());
    }
    // An unset variable reads as an empty string, in which case the picture is composed but not
    // written.
    const QString folder = qEnvironmentVariable("TANDREL_SCREENSHOTS_DIR");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(picture.save(QDir(folder).filePath(QStringLiteral("remove-failure-popover.png"))));
    }
    popover->close();
}

TEST(RemoveTableScreenshotsTest, ReadOnlyDisksAlert)
{
    // This test builds no ListHarness, and Qt needs an application object before the first widget
    // is created.
    application();
    removal::test::FakeRemovalFileSystem fileSystem;
    fileSystem.add("/media/ann/Backup/Photos", true);
    fileSystem.add("/media/ann/Backup", true);
    // Ties the photo folder to the volume at /media/ann/Backup, the same path as the second mount
    // entry below.
    fileSystem.volumes["/media/ann/Backup/Photos"] = {"/media/ann/Backup", true};
    platform::FixedMountTable mounts({platform::FixedMountTable::entry("/", "ext4"),
                                      platform::FixedMountTable::entry("/media/ann/Backup", "ntfs3")});
    auto queue = std::make_shared<foundation::ManualExecutor>();
    ui::QtAlertPresenter presenter(queue);
    // Declared after the queue and the presenter, so it is destroyed first, along with its child
    // widgets, while both still exist.
    QWidget window;
    window.resize(560, 300);
    window.show();
    ui::ReadOnlyDisksAlertController::showAlertIfNeeded({"/media/ann/Backup/Photos"}, ui::windowRefOf(&window),
                                                        {fileSystem, mounts}, presenter, [](bool) {});
    // The call above returns with the box still open, and the search covers only descendants of
    // the window, so the box must be parented to it. The test does not run the queue in between.
    auto* box = window.findChild<QMessageBox*>(QStringLiteral("alert"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(saveScreenshot(*box, QStringLiteral("remove-read-only-alert")));
    box->close();
}
