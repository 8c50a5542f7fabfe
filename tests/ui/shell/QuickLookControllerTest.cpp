/*
 * Checks the quick look panel: which files it previews, how a file is turned into a picture, a
 * text head or a short description, and how late answers are handled. The static read function is
 * called directly on real files in a temporary folder. The controller test puts worker and main
 * executors between request and answer and runs them by hand to make an answer arrive after the
 * file has changed.
 */
#include "ui/shell/QuickLookController.h"

#include "foundation/ManualExecutor.h"
#include "support/TempDir.h"
#include "ui/support/UiTestApplication.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace tdl;
using ui::PreviewContent;
using ui::QuickLookController;

namespace {

TEST(FileQLItem, M2tsFilesAreNotPreviewedByExactExtension)
{
    // The comparison is case-sensitive and needs a real extension: ".M2TS" and the dotless name
    // "m2ts" are both still previewed.
    const std::pair<const char*, bool> cases[] = {
        {"/v/movie.m2ts", false}, {"/v/movie.M2TS", true}, {"/v/movie.mts", true}, {"/v/m2ts", true}};
    for (const auto& [path, previewed] : cases) {
        ui::FileQLItem item(path);
        EXPECT_EQ(item.previewItemPath().has_value(), previewed) << path;
    }
    EXPECT_EQ(ui::FileQLItem("/v/movie.m2ts").previewItemTitle(), "Preview for m2ts file format is not supported");
    EXPECT_EQ(ui::FileQLItem("/v/a b.txt").previewItemTitle(), "a b.txt");
}

TEST(QuickLookController, ReadsPicturesTextHeadsAndOnlyDescribesWhatIsNotAPlainFile)
{
    tdl::uitest::application();
    testsupport::TempDir dir;
    {
        std::ofstream text(dir.pathOf("notes.txt"));
        // Longer than the head that is read: of 40,000 characters, 16 * 1024 = 16,384 are expected
        // back.
        text << std::string(40'000, 'a');
    }
    QImage(16, 8, QImage::Format_RGB32).save(QString::fromStdString(dir.pathOf("shot.png")));
    ASSERT_EQ(::mkfifo(dir.pathOf("pipe").c_str(), 0600), 0);
    // The link points at a file that reads as text, so getting facts for it shows that the link
    // itself is described and not followed.
    ASSERT_EQ(::symlink(dir.pathOf("notes.txt").c_str(), dir.pathOf("link.txt").c_str()), 0);

    const PreviewContent text = QuickLookController::readPreview(dir.pathOf("notes.txt"));
    EXPECT_EQ(text.kind, PreviewContent::Kind::text);
    EXPECT_EQ(text.text.size(), 16 * 1024);
    const PreviewContent image = QuickLookController::readPreview(dir.pathOf("shot.png"));
    // Fatal on a wrong kind, since the size below only means something for a picture.
    ASSERT_EQ(image.kind, PreviewContent::Kind::image);
    EXPECT_EQ(image.image.size(), QSize(16, 8));
    // A FIFO would block a read for good: it is described, not opened.
    EXPECT_EQ(QuickLookController::readPreview(dir.pathOf("pipe")).kind, PreviewContent::Kind::facts);
    const PreviewContent link = QuickLookController::readPreview(dir.pathOf("link.txt"));
    EXPECT_EQ(link.kind, PreviewContent::Kind::facts);
    EXPECT_EQ(link.facts, QStringLiteral("Symbolic link"));
}

TEST(QuickLookController, TogglesAndDropsTheAnswerForAFileNoLongerCurrent)
{
    tdl::uitest::application();
    testsupport::TempDir dir;
    {
        std::ofstream(dir.pathOf("a.txt")) << "first";
        std::ofstream(dir.pathOf("b.txt")) << "second";
    }
    auto worker = std::make_shared<foundation::ManualExecutor>();
    auto main = std::make_shared<foundation::ManualExecutor>();
    QuickLookController controller(worker, main);
    controller.showPreviewPanel();
    EXPECT_TRUE(controller.isPanelVisible());
    controller.showPreviewPanel();
    EXPECT_FALSE(controller.isPanelVisible());

    // The panel is hidden again by now, yet the file is still read: this controller does not wait
    // to be shown before queueing the work.
    controller.setFileItemByPath(dir.pathOf("a.txt"));
    worker->runUntilIdle();  // a.txt read; its answer waits on the main queue
    // Switching here leaves the finished answer for a.txt in the main queue with b.txt current;
    // delivering it must leave the content empty.
    controller.setFileItemByPath(dir.pathOf("b.txt"));
    main->runUntilIdle();
    EXPECT_FALSE(controller.content().has_value()) << "the answer for a.txt was shown";
    worker->runUntilIdle();
    main->runUntilIdle();
    ASSERT_TRUE(controller.content().has_value());
    EXPECT_EQ(controller.content()->text, QStringLiteral("second"));
}

}  // namespace
