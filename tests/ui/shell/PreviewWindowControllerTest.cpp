/*
 * Checks the preview panel from the file item up to the shared access point the lists use. A path
 * given to the controller is read on a worker executor and the answer comes back through a main
 * executor; the tests run both by hand, which lets them change the file between the read and its
 * delivery. Other tests cover the panel's place over its parent window and its toggling through
 * the shared interface, which has to be set before use and cleared afterwards.
 */
#include "ui/shell/PreviewWindowController.h"

#include "foundation/ManualExecutor.h"
#include "platform/linux/PosixFileContentReader.h"
#include "support/TempDir.h"
#include "ui/support/UiTestApplication.h"
#include "ui/views/lists/PreviewWindowAccess.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <fstream>

using namespace tdl;
using ui::PreviewContent;
using ui::PreviewWindowController;

namespace {

TEST(PreviewFile, M2tsFilesAreNotPreviewedByExactExtension)
{
    // Only the lower-case extension is turned away: "M2TS" differs in case, "mts" is another
    // extension, and "/v/m2ts" is a bare file name without a dot.
    const std::pair<const char*, bool> cases[] = {
        {"/v/movie.m2ts", false}, {"/v/movie.M2TS", true}, {"/v/movie.mts", true}, {"/v/m2ts", true}};
    for (const auto& [path, previewed] : cases) {
        ui::PreviewFile item(path);
        EXPECT_EQ(item.previewItemPath().has_value(), previewed) << path;
    }
    EXPECT_EQ(ui::PreviewFile("/v/movie.m2ts").previewItemTitle(), "Preview for m2ts file format is not supported");
    EXPECT_EQ(ui::PreviewFile("/v/a b.txt").previewItemTitle(), "a b.txt");
}

TEST(PreviewWindowController, TogglesReadsOnlyWhenShownAndDropsTheAnswerForAFileNoLongerCurrent)
{
    tdl::uitest::application();
    testsupport::TempDir dir;
    {
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before anything reads it.
        std::ofstream(dir.pathOf("a.txt")) << "first";
        std::ofstream(dir.pathOf("b.txt")) << "second";
    }
    // Two executors, so that the test can stop after the read and before the answer is delivered.
    auto worker = std::make_shared<foundation::ManualExecutor>();
    auto main = std::make_shared<foundation::ManualExecutor>();
    PreviewWindowController controller(
        std::make_shared<ui::FilePreviewReader>(std::make_shared<platform::PosixFileContentReader>(), worker, main));
    controller.showPreviewPanel();
    EXPECT_TRUE(controller.isPanelVisible());
    controller.showPreviewPanel();
    EXPECT_FALSE(controller.isPanelVisible());
    // Hidden, it only takes the file; opening it reads the file.
    controller.setFileItemByPath(dir.pathOf("b.txt"));
    EXPECT_EQ(worker->pendingCount(), 0u);
    controller.showPreviewPanel();
    EXPECT_EQ(worker->pendingCount(), 1u);
    worker->runUntilIdle();
    main->runUntilIdle();

    controller.setFileItemByPath(dir.pathOf("a.txt"));
    worker->runUntilIdle();  // a.txt read; its answer waits on the main queue
    // The current file changes while the answer for a.txt is still queued, so that answer arrives
    // for the wrong file and has to be dropped.
    controller.setFileItemByPath(dir.pathOf("b.txt"));
    main->runUntilIdle();
    // b.txt was already read once above, so an empty content also shows that changing the file
    // clears what was there; the new read of b.txt has not run yet.
    EXPECT_FALSE(controller.content().has_value()) << "the answer for a.txt was shown";
    worker->runUntilIdle();
    main->runUntilIdle();
    ASSERT_TRUE(controller.content().has_value());
    EXPECT_EQ(controller.content()->text, QStringLiteral("second"));
}

TEST(PreviewWindowController, OpensOverTheMainWindowAndKeepsWhereTheUserMovedIt)
{
    tdl::uitest::application();
    QWidget mainWindow;
    mainWindow.setGeometry(300, 200, 1100, 720);
    mainWindow.show();
    // One queue serves as both worker and main here, as only the window's position matters and no
    // file is set.
    auto queue = std::make_shared<foundation::ManualExecutor>();
    PreviewWindowController controller(
        std::make_shared<ui::FilePreviewReader>(std::make_shared<platform::PosixFileContentReader>(), queue, queue));
    // Set before the panel is first shown, since the panel is expected to open as a child window
    // centred over this one.
    controller.setTransientParent(&mainWindow);
    controller.showPreviewPanel();
    QWidget* panel = controller.panel();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isWindow());
    EXPECT_EQ(panel->parentWidget(), &mainWindow) << "transient for the main window";
    EXPECT_TRUE(mainWindow.frameGeometry().contains(panel->frameGeometry().center()))
        << "over the main window, not at the screen's corner";
    panel->move(panel->pos() + QPoint(140, -60));
    // Read back after the move and compared later, so the check rests on where the panel really
    // went, not on the requested offset.
    const QPoint moved = panel->pos();
    controller.showPreviewPanel();  // hides
    controller.showPreviewPanel();  // shows again
    EXPECT_EQ(panel->pos(), moved);
}

// The lists reach the window only through the shared previewing interface.
TEST(PreviewWindowController, TheListsReachItAsTheSharedPreviewing)
{
    tdl::uitest::application();
    testsupport::TempDir dir;
    std::ofstream(dir.pathOf("a.txt")) << "first";
    auto worker = std::make_shared<foundation::ManualExecutor>();
    auto main = std::make_shared<foundation::ManualExecutor>();
    auto controller = std::make_shared<PreviewWindowController>(
        std::make_shared<ui::FilePreviewReader>(std::make_shared<platform::PosixFileContentReader>(), worker, main));
    ui::PreviewWindowAccess::setShared(controller);
    const auto& previewing = ui::PreviewWindowAccess::shared();
    // The file goes in while the panel is hidden; the toggle that follows opens the panel and
    // starts the read.
    previewing->setFileItemByPath(dir.pathOf("a.txt"));
    previewing->togglePreviewPanel();
    EXPECT_TRUE(controller->isPanelVisible());
    worker->runUntilIdle();
    main->runUntilIdle();
    ASSERT_TRUE(controller->content().has_value());
    EXPECT_EQ(controller->content()->text, QStringLiteral("first"));
    previewing->togglePreviewPanel();
    EXPECT_FALSE(controller->isPanelVisible());
    // The shared slot outlives this test, so it is emptied here; otherwise the controller and its
    // panel would be kept for later tests.
    ui::PreviewWindowAccess::setShared(nullptr);
}

}  // namespace
