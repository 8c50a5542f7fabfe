// The three grouped pages rendered offscreen for `make screenshots`, each
// with a group chosen, at the two window sizes a user is likely to have.

#include "ui/pages/GroupedCategoryPresenterImpl.h"

#include "displaylists/items/SameNamesFilesGroupDisplayItem.h"
#include "support/TempDir.h"
#include "ui/pages/list/FileListPresenterImpl.h"
#include "ui/pages/list/GroupListPresenterImpl.h"
#include "ui/views/lists/BaseListDisplayItemOutlineViewController.h"
#include "ui/views/outline/CommonOutlineView.h"

#include "ui/pages/PageFixture.h"
#include "ui/support/Screenshots.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace tdl;
using namespace tdl::uitest;
using model::DisplayElement;

namespace {

using Row = TestStructure::Item;

// Each test loops over these and builds a new fixture for each size, so no state of one picture
// carries over to the next.
const std::vector<QSize> kSizes = {QSize(1100, 720), QSize(960, 640)};

// One grouped page in its own window, over PageFixture's model fake. The constructor builds and
// shows the page still unanswered, open() plays the model's answers in the order the page asks for
// them, and save() takes the picture. `firstFileRow` has to be set before open().
struct GroupedScreenshot : PageFixture {
    explicit GroupedScreenshot(DisplayElement element, QSize size)
    {
        presenter = makeGroupedPage(element);
        window.resize(size);
        putInPageFrame(window, presenter->topLeftView(), presenter->view());
        window.show();
    }
    // Members go in reverse order, so `window` would be destroyed first and take the page's views
    // with it, which putInPageFrame made its children. The reset lets go of the presenter while
    // those views still exist.
    ~GroupedScreenshot() { presenter.reset(); }

    // Configures the page with `groups`, a third of the category selected,
    // and answers the first group's files.
    void open(std::vector<Row> groups, std::shared_ptr<displaylists::ListStructureDisplayItem> files,
              std::shared_ptr<FakeSelectionBagInfo> groupSummary)
    {
        // The same object answers the bag requests below, so its numbers are set first: 4.13 of
        // 12.4 billion bytes is the third that is selected.
        categorySummary->max = 12'400'000'000;
        categorySummary->count = 7;
        categorySummary->size = 4'130'000'000;
        // This has to come before answerStructure, which takes the front of the request queue and
        // needs a request to be there.
        presenter->configure([](bool) {});
        model->answerStructure(std::make_shared<TestStructure>(std::move(groups)));
        settle();
        model->answerBags(categorySummary);
        // The group list reports its chosen row only after 0.1 s of the fake clock, and the
        // request for that group's files follows from the report.
        afterSelectionDelay();
        // The newest request is the one for the group now chosen. With no request at all, size() -
        // 1 wraps to a huge index and the at() in answerGroupFiles throws instead of reading past
        // the end.
        model->answerGroupFiles(model->groupFileRequests.size() - 1, std::move(files), std::move(groupSummary));
        settle();
        auto& list = presenter->page().filesListWithPreviewPresenter().fileListPresenter();
        // Choosing a file starts the same delay again. After it the worker runs the reads for the
        // preview and the information pane, settle() delivers their results on the main queue, and
        // processEvents() lets Qt lay out and paint them.
        list.listPresenter().controller()->outlineView()->selectRow(firstFileRow);
        afterSelectionDelay();
        worker->runUntilIdle();
        settle();
        QApplication::processEvents();
    }
    bool save(const QString& name)
    {
        // The size in the name keeps the pictures of one test apart, as in
        // "page-duplicate-files-group-1100x720".
        return saveScreenshot(window, QStringLiteral("%1-%2x%3").arg(name).arg(window.width()).arg(window.height()));
    }

    std::shared_ptr<FakeSelectionBagInfo> categorySummary = std::make_shared<FakeSelectionBagInfo>();
    std::shared_ptr<ui::GroupedCategoryPresenterImpl> presenter;
    // The row of the file list that open() selects. It is 0 for flat lists; the same-names test
    // uses 1, as its row 0 is a set of copies and not a file.
    int firstFileRow = 0;
    QWidget window;
};

std::shared_ptr<FakeSelectionBagInfo> summaryOf(std::size_t selected, std::int64_t size, std::int64_t max)
{
    auto summary = std::make_shared<FakeSelectionBagInfo>();
    summary->count = selected;
    summary->size = size;
    summary->max = max;
    return summary;
}

// A photo of a series: the same scene, the sun a little further each time.
void drawPhoto(const std::string& path, int step)
{
    // A new QImage has undefined pixels; the sky fills the whole of it before anything else is
    // drawn.
    QImage image(1200, 800, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 520);
    sky.setColorAt(0, QColor(0x27, 0x5d, 0xa8));
    sky.setColorAt(1, QColor(0xf2, 0xb8, 0x7c));
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xfd, 0xe6, 0x8a));
    // The sun moves 180 to the right and 30 up with each step: from (300, 430) at step 0 to (840,
    // 340) at step 3, so the four photos differ.
    painter.drawEllipse(QPointF(300 + 180 * step, 430 - 30 * step), 70, 70);
    painter.setBrush(QColor(0x2b, 0x4a, 0x3f));
    painter.drawRect(0, 560, 1200, 240);
    // Painting ends before the image is read for saving.
    painter.end();
    image.save(QString::fromStdString(path), "JPG");
}

// The extent of a group row's badge along the row's middle: what differs
// from the row's background in the row's right quarter.
int badgeWidth(const QImage& shot, QWidget& window, ui::CommonOutlineView& outline, int row)
{
    const QPoint origin = outline.viewport()->mapTo(&window, QPoint(0, 0));
    // The shot is in device pixels and the widgets' rectangles are in logical ones. A 1100 wide
    // window at a ratio of 1.25 gives a shot 1375 wide, so the scale is 1.25.
    const qreal scale = qreal(shot.width()) / window.width();
    const QRect rect = outline.rectOfRow(row).translated(origin);
    const int y = int(rect.center().y() * scale);
    const int from = int((rect.right() - rect.width() / 4) * scale);
    // The background is sampled at the left edge of the scanned quarter, so the badge has to begin
    // to the right of that point.
    const QColor background = shot.pixelColor(from, y);
    int left = -1;
    int right = -1;
    for (int x = from; x < int(rect.right() * scale); ++x) {
        if (shot.pixelColor(x, y) == background)
            continue;
        if (left < 0)
            left = x;
        // `left` stays at the first differing column while `right` moves to the last, so
        // background between two counts is part of the width. Columns 200 to 239 give 39.
        right = x;
    }
    return left < 0 ? 0 : right - left;
}

}  // namespace

TEST(GroupedPageScreenshots, DuplicateFilesWithAGroupChosen)
{
    for (const auto size : kSizes) {
        GroupedScreenshot f(DisplayElement::duplicateFiles, size);
        auto& items = f.items;
        // The third argument is the number of ticked copies: rows 0, 1 and 3 have some, rows 2 and
        // 4 have none. The width checks below depend on this order.
        std::vector<Row> groups = {
            items.group("/home/ann/Downloads/debian-12.5.0-amd64-DVD-1.iso", 3, 2, 11'700'000'000),
            items.group("/home/ann/Videos/holiday 2023.mkv", 2, 1, 8'600'000'000),
            items.group("/home/ann/Music/<b>live set.flac", 2, 0, 1'624'000'000),
            items.group("/home/ann/Documents/report-final.pdf", 4, 3, 9'600'000),
            items.group("/home/ann/Pictures/IMG_2041.jpg", 2, 0, 7'400'000),
        };
        // The three copies add up to the first group's 11.7 billion bytes, and the two ticked ones
        // to the 7.8 billion in the summary.
        auto files = std::make_shared<TestStructure>(std::vector<Row>{
            items.file("/home/ann/Downloads/debian-12.5.0-amd64-DVD-1.iso", 3'900'000'000, true),
            items.file("/home/ann/ISO/debian-12.5.0-amd64-DVD-1.iso", 3'900'000'000, true),
            items.file("/home/ann/VMs/install/debian-12.5.0-amd64-DVD-1.iso", 3'900'000'000, false, true),
        });
        f.open(std::move(groups), files, summaryOf(2, 7'800'000'000, 11'700'000'000));
        EXPECT_TRUE(f.save(QStringLiteral("page-duplicate-files-group")));
        // One shared badge is drawn row after row: each row shows its own
        // counts (two for a group with some copies ticked, one otherwise),
        // and the last row has one too.
        const QImage shot = f.window.grab().toImage();
        auto* outline = dynamic_cast<ui::GroupListPresenterImpl&>(f.presenter->page().groupListPresenter())
                            .listPresenter()
                            .controller()
                            ->outlineView();
        std::vector<int> widths;
        // The count is written out because `groups` has been moved into open() and can't be asked
        // for its size any more.
        for (int row = 0; row < 5; ++row)
            widths.push_back(badgeWidth(shot, f.window, *outline, row));
        EXPECT_GT(widths[0], widths[2]);
        EXPECT_GT(widths[1], widths[2]);
        EXPECT_GT(widths[3], widths[4]);
        // Without this check a missing badge on the last row, of width 0, would still satisfy the
        // comparison above.
        EXPECT_GT(widths[4], 0);
    }
}

TEST(GroupedPageScreenshots, SameNameFilesWithTheirSetsOfCopiesFramed)
{
    for (const auto size : kSizes) {
        GroupedScreenshot f(DisplayElement::sameNameFiles, size);
        auto& items = f.items;
        std::vector<Row> groups = {
            items.sameNamesGroup("/home/ann/Documents/notes.txt", 5, 1, 48'000),
            items.sameNamesGroup("/home/ann/Projects/app/README.md", 3, 0, 21'000),
            items.sameNamesGroup("/home/ann/Pictures/cover.jpg", 2, 0, 3'100'000),
        };
        // The five files make up the first group: 12,000 + 12,000 + 9,000 + 9,000 + 6,000 = 48,000
        // bytes, of which only `b` is ticked, as the summary says.
        auto a = items.sameNamesFile("/home/ann/Documents/notes.txt", 12'000);
        auto b = items.sameNamesFile("/home/ann/Backup/2023/notes.txt", 12'000, true);
        auto c = items.sameNamesFile("/home/ann/Work/notes.txt", 9'000);
        auto d = items.sameNamesFile("/home/ann/Work/old/notes.txt", 9'000);
        auto e = items.sameNamesFile("/home/ann/Desktop/notes.txt", 6'000);
        auto copies = displaylists::SameNamesFilesGroupDisplayItem::create({a, b}, true, true);
        auto moreCopies = displaylists::SameNamesFilesGroupDisplayItem::create({c, d}, true, true);
        // A file without a copy gets a group of its own, with the first flag false where the two
        // sets of copies pass true.
        auto rest = displaylists::SameNamesFilesGroupDisplayItem::create({e}, false, true);
        auto files = std::make_shared<TestStructure>(std::vector<Row>{copies, moreCopies, rest});
        // The structure is given the set rows at its top level, and each set's files are attached
        // to it here.
        files->children(copies, {a, b}).children(moreCopies, {c, d}).children(rest, {e});
        f.firstFileRow = 1;
        f.open(std::move(groups), files, summaryOf(1, 12'000, 48'000));
        EXPECT_TRUE(f.save(QStringLiteral("page-same-name-files-group")));
    }
}

TEST(GroupedPageScreenshots, APhotoSeriesWithItsPreview)
{
    // The photos are drawn once, outside the loop over the sizes, and are real files because the
    // preview reads the chosen one from disk.
    testsupport::TempDir dir("tdl-shots");
    std::vector<std::string> photos;
    for (int i = 0; i < 4; ++i) {
        photos.push_back(dir.pathOf("IMG_20240612_19020" + std::to_string(i) + ".jpg"));
        drawPhoto(photos.back(), i);
    }
    for (const auto size : kSizes) {
        GroupedScreenshot f(DisplayElement::photosessions, size);
        auto& items = f.items;
        std::vector<Row> groups = {
            items.group(photos[0], 4, 1, 9'800'000, model::GroupNameType::date),
            items.group("/home/ann/Pictures/2024/IMG_0420.jpg", 6, 0, 21'000'000, model::GroupNameType::date),
            items.group("/home/ann/Pictures/2023/IMG_7781.jpg", 3, 0, 8'200'000, model::GroupNameType::date),
        };
        std::vector<Row> rows;
        // Only the last photo is ticked, which matches the summary: one file, 2,450,000 of 4 x
        // 2,450,000 = 9,800,000 bytes.
        for (std::size_t i = 0; i < photos.size(); ++i)
            rows.push_back(items.file(photos[i], 2'450'000, i == 3));
        f.open(std::move(groups), std::make_shared<TestStructure>(std::move(rows)), summaryOf(1, 2'450'000, 9'800'000));
        EXPECT_TRUE(f.save(QStringLiteral("page-photo-series-group")));
    }
}
