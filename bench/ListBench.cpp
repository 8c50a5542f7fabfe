// tandrel-bench list: a file list of many rows, offscreen. Prints the time to
// make the rows' display items, to build the outline (walk, reset, expand,
// first selection), to paint every page of rows once from top to bottom, and
// to repaint one changed row.
//
//   tandrel-bench list [--rows N] [--width W] [--height H]

#include "BenchApplication.h"
#include "BenchCommon.h"

#include "displaylists/items/FileItemDisplayImpl.h"
#include "displaylists/structures/LinearDisplayStructureList.h"
#include "foundation/ManualExecutor.h"
#include "model/changes/AppContentModelChangeCenter.h"
#include "ui/views/colors/ApplicationLook.h"
#include "ui/views/lists/BaseListDisplayItemOutlineViewController.h"
#include "ui/views/lists/DisplayListPresenterImpl.h"
#include "ui/views/lists/FileListTableViewConfig.h"
#include "ui/views/outline/CommonOutlineView.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

using namespace tdl;

namespace {

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

int listCommand(const std::vector<std::string>& arguments)
{
    // At least one row is needed, because the last item is the one changed at the end. std::stoi
    // throws on text that is not a number.
    const int rows = std::stoi(bench::option(arguments, "rows", "100000"));
    const int width = std::stoi(bench::option(arguments, "width", "900"));
    const int height = std::stoi(bench::option(arguments, "height", "700"));
    // Made before the presenter, since Qt needs the application object before any widget.
    bench::BenchApplication application;

    auto mainQueue = std::make_shared<foundation::ManualExecutor>();
    auto center = std::make_shared<model::AppContentModelChangeCenter>(mainQueue);

    auto start = std::chrono::steady_clock::now();
    std::vector<std::shared_ptr<displaylists::BaseListDisplayItem>> items;
    items.reserve(static_cast<std::size_t>(rows));
    const char* kinds[] = {".jpg", ".mov", ".pdf", ".zip", ".txt", ".iso", ".flac", ".docx"};
    for (int i = 0; i < rows; ++i) {
        model::FileItemDisplayContent content;
        // Rows cycle through 97 folders and eight extensions: row 100 is file-100.txt in "Folder
        // 3".
        content.url = "/home/user/Folder " + std::to_string(i % 97) + "/sub/file-" + std::to_string(i) + kinds[i % 8];
        // Widened before multiplying, since the product would pass the range of a 32-bit int from
        // about 271,000 rows on. Row 2 gets 1,015,838 bytes.
        content.size = 1'000'000 + static_cast<std::int64_t>(i) * 7919;
        content.contentModificationDate = std::chrono::system_clock::now() - std::chrono::hours(i % 5000);
        items.push_back(displaylists::FileItemDisplayImpl::create(center->makeTracker(), content));
    }
    const double itemsMs = millisecondsSince(start);

    auto config = std::make_shared<ui::FileListTableViewConfig>(
        false, std::weak_ptr<ui::GroupListDisplayItemCellPainterActionProvider>());
    ui::DisplayListPresenterImpl presenter(config, mainQueue);
    QWidget* view = presenter.view();
    // Sized and shown before the structure is set, so the layout and the pages below use the
    // requested size.
    view->resize(width, height);
    view->show();
    auto structure = std::make_shared<displaylists::LinearDisplayStructureList>(items);

    start = std::chrono::steady_clock::now();
    presenter.displayStructure(structure);
    // Handles the events the new structure has posted, so that work falls inside the build time.
    QCoreApplication::processEvents();
    const double buildMs = millisecondsSince(start);

    ui::CommonOutlineView& outline = *presenter.controller()->outlineView();
    QWidget* viewport = outline.viewport();
    // One image the size of the viewport is reused for every page, so allocating it stays out of
    // the paint time.
    QImage page(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    QScrollBar* bar = outline.verticalScrollBar();
    int pages = 0;
    start = std::chrono::steady_clock::now();
    // Steps one viewport height at a time and stops once the clamped position has been painted.
    // With a height of 700 and a maximum of 1500 it paints at 0, 700, 1400 and 1500: four pages,
    // the last overlapping the one before. A list that fits still paints one page.
    for (int value = 0;; value += viewport->height()) {
        // Scrolled and painted once into the page (the pending screen update
        // would paint the same rows a second time).
        bar->setValue(std::min(value, bar->maximum()));
        // Ends with each turn of the loop; an image can have only one active painter at a time.
        QPainter painter(&page);
        viewport->render(&painter);
        ++pages;
        if (value >= bar->maximum())
            break;
    }
    const double paintMs = millisecondsSince(start);

    // One row changes its content (ticked by the model): only its row repaints.
    auto* changed = dynamic_cast<displaylists::FileItemDisplayImpl*>(items.back().get());
    start = std::chrono::steady_clock::now();
    // A copy: the row learns of the change only through setContent.
    auto content = changed->content();
    content.selected = true;
    changed->setContent(content);
    QCoreApplication::processEvents();
    {
        // The loop above left the bar at its maximum, so the last row is in view. The region
        // limits the drawing to that row's rectangle, and the inner block ends the painter before
        // the time is taken.
        QPainter painter(&page);
        viewport->render(&painter, QPoint(), QRegion(outline.rectOfRow(outline.rowForItem(changed))));
    }
    const double changedRowMs = millisecondsSince(start);

    // The viewport size is printed because it decides how many pages the same rows fill, and so
    // what the totals mean.
    std::printf("{\"command\":\"list\",\"rows\":%d,\"outlineRows\":%d,\"viewport\":[%d,%d],\"itemsMs\":%.1f,"
                "\"buildModelMs\":%.1f,\"pages\":%d,\"paintAllPagesMs\":%.1f,\"msPerPage\":%.2f,"
                "\"changedRowRepaintMs\":%.2f}\n",
                rows, outline.numberOfRows(), viewport->width(), viewport->height(), itemsMs, buildMs, pages, paintMs,
                pages ? paintMs / pages : 0.0, changedRowMs);
    return 0;
}

// Adds the command to the registry before main runs.
const bench::RegisterCommand registration("list", &listCommand, "[--rows N] [--width W] [--height H]");

}  // namespace
