// The preview and file information panes as a single-file page stacks them,
// rendered offscreen for `make screenshots`: a picture, a text, a file of
// another kind, a FIFO in a file's place, and no file.

#include "platform/linux/PosixFileContentReader.h"
#include "platform/linux/qt/QtMimeTypeService.h"
#include "support/TempDir.h"
#include "ui/pages/preview/FileInfoAsyncFetcher.h"
#include "ui/pages/preview/FileInfoPresenterImpl.h"
#include "ui/pages/preview/PreviewPanePresenterImpl.h"
#include "ui/pages/preview/PreviewTestItems.h"
#include "ui/pages/preview/TableAttributes.h"
#include "ui/support/Screenshots.h"
#include "ui/support/UiTestApplication.h"
#include "ui/views/colors/AppColors.h"
#include "ui/views/preview/FilePreviewReader.h"
#include "ui/views/preview/HeldTasks.h"
#include "ui/views/small/ColoredView.h"

#include <QApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sys/stat.h>

using namespace tdl;

namespace {

using Date = ui::PreviewInfoItem::Date;

// Paints from back to front, each shape covering part of the one before. A new QImage holds
// undefined pixels, so the sky has to fill the whole rectangle first.
void drawLandscape(const std::string& path)
{
    QImage image(1600, 1000, QImage::Format_RGB32);
    QPainter painter(&image);
    // The gradient ends at height 620; below that Qt goes on with its last colour.
    QLinearGradient sky(0, 0, 0, 620);
    sky.setColorAt(0, QColor(0x3d, 0x7e, 0xc9));
    sky.setColorAt(1, QColor(0xf4, 0xc7, 0x8e));
    painter.fillRect(image.rect(), sky);
    painter.setBrush(QColor(0xfb, 0xe3, 0x7a));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(1150, 520), 110, 110);
    painter.setBrush(QColor(0x2f, 0x5d, 0x50));
    // The outline runs down to the bottom edge at 1000, so the strip drawn from 820 on lies on top
    // of it and leaves no gap.
    painter.drawPolygon(
        QPolygonF({{0, 1000}, {0, 640}, {420, 430}, {760, 620}, {1100, 470}, {1600, 700}, {1600, 1000}}));
    painter.setBrush(QColor(0x1f, 0x3f, 0x36));
    painter.drawRect(0, 820, 1600, 180);
    // Painting has to be finished before the image is saved.
    painter.end();
    image.save(QString::fromStdString(path));
}

// Both panes use the same worker and main queue, so one run of each answers both. The queues and
// the times table are declared first because the presenters' initialisers need them.
struct Page : uitest::WithApplication {
    std::shared_ptr<uitest::HeldTasks> worker = std::make_shared<uitest::HeldTasks>();
    std::shared_ptr<uitest::HeldTasks> main = std::make_shared<uitest::HeldTasks>();
    std::shared_ptr<uitest::TableAttributes> times = std::make_shared<uitest::TableAttributes>();
    ui::PreviewPanePresenterImpl preview{
        std::make_shared<ui::FilePreviewReader>(std::make_shared<platform::PosixFileContentReader>(), worker, main),
        std::make_shared<platform::QtMimeTypeService>()};
    ui::FileInfoPresenterImpl info{std::make_shared<ui::FileInfoAsyncFetcher>(worker, times), main};
    QWidget window;

    Page()
    {
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, ui::AppColors::contentBackground());
        window.setPalette(palette);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        // The only row that stretches: with no margins or spacing it gets 600 - 1 - 150 = 449
        // pixels of the window's height.
        layout->addWidget(preview.view(), 1);
        auto* line = new ui::ColoredView;
        line->setBackgroundColor(QColor(0xea, 0xeb, 0xf1));
        line->setFixedHeight(1);
        // The layout makes the line a child of the window, which then deletes it, so the plain new
        // above needs no matching delete.
        layout->addWidget(line);
        info.view()->setFixedHeight(150);
        layout->addWidget(info.view());
        window.resize(380, 600);
        window.show();
    }

    // The times must be in the table before the worker runs, as the fetch looks them up by path. A
    // birth time is given, so content created does not need the missing status change time. The
    // worker runs before the main queue, and processEvents() then lets pending layout and painting
    // happen before a picture is taken.
    void show(const std::string& path, const std::string& title, std::int64_t size)
    {
        // Fixed times, so that the pictures do not change.
        times->set(path,
                   uitest::statusWith(Date(std::chrono::seconds(1'766'500'000)),
                                      Date(std::chrono::seconds(1'760'000'000)),
                                      Date(std::chrono::seconds(1'750'000'000)), std::nullopt));
        preview.showPreviewItem(uitest::previewItem(size, title, path));
        info.showInfo(uitest::infoItem(Date(std::chrono::seconds(1'750'000'000)),
                                       Date(std::chrono::seconds(1'760'000'000)), path));
        worker->runAll();
        main->runAll();
        QApplication::processEvents();
    }
};

TEST(PreviewScreenshots, PictureTextOtherFileFifoAndNothing)
{
    // Declared outside the blocks so that the files outlast each page that shows them.
    testsupport::TempDir dir;
    drawLandscape(dir.pathOf("Lake at dusk.png"));
    std::ofstream(dir.pathOf("release-notes.txt"))
        << "Release notes\n=============\n\nVersion 2.4 (December 2026)\n\n"
           "- Scans of large folders finish sooner.\n- The preview shows the head of text files.\n"
           "- Files are moved to the Trash, never deleted at once.\n\nKnown issues\n------------\n\n"
           "- Network folders are slow to scan.\n";
    // The length 4 is passed because the literal holds a zero byte, where the string would
    // otherwise end. With the 4,000 bytes after it the file has 4,004, the size given to its page
    // below.
    std::ofstream(dir.pathOf("backup-2026-11.tar.gz"), std::ios::binary)
        << std::string("\x1f\x8b\x08\x00", 4) << std::string(4000, '\x55');

    {
        // Each picture gets a page of its own, so nothing from the previous file can remain in it.
        Page page;
        // The size is passed in, not measured, so the label stays the same however large the saved
        // PNG turns out.
        page.show(dir.pathOf("Lake at dusk.png"), "Lake at dusk.png", 184'320);
        EXPECT_TRUE(uitest::saveScreenshot(page.window, QStringLiteral("preview-picture")));
    }
    {
        Page page;
        page.show(dir.pathOf("release-notes.txt"), "release-notes.txt", 312);
        EXPECT_TRUE(uitest::saveScreenshot(page.window, QStringLiteral("preview-text")));
    }
    {
        Page page;
        page.show(dir.pathOf("backup-2026-11.tar.gz"), "backup-2026-11.tar.gz", 4'004);
        EXPECT_TRUE(uitest::saveScreenshot(page.window, QStringLiteral("preview-other-file")));
    }
    {
        // A FIFO that took a scanned file's place: described, never opened.
        ASSERT_EQ(::mkfifo(dir.pathOf("session.log").c_str(), 0600), 0);
        Page page;
        // The size stands for the regular file that was scanned under this name; a FIFO has no
        // such content.
        page.show(dir.pathOf("session.log"), "session.log", 52'000);
        EXPECT_TRUE(uitest::saveScreenshot(page.window, QStringLiteral("preview-not-a-regular-file")));
    }
    {
        Page page;
        // Bypasses show(), so the information pane is given no file either and stays as it was
        // created. No read is queued for an empty item, so the queues need not be run.
        page.preview.showPreviewItem(nullptr);
        QApplication::processEvents();
        EXPECT_TRUE(uitest::saveScreenshot(page.window, QStringLiteral("preview-nothing")));
    }
}

}  // namespace
