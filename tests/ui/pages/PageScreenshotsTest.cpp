// The pages of the four categories of single files, rendered offscreen for
// `make screenshots`: with a selection, with a search, and empty.

#include "ui/pages/FileListWithPreviewPresenterImpl.h"

#include "ui/pages/PageFixture.h"
#include "ui/support/Screenshots.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tdl;
using namespace tdl::uitest;
using model::DisplayElement;

namespace {

// What one category's page is built and searched with. The element picks the page, and the name
// becomes part of the screenshot file names. The search text is used twice: typed into the page's
// field, and matched by the test against the paths.
struct Files {
    DisplayElement element;
    const char* name;
    std::vector<std::pair<std::string, std::int64_t>> files;
    const char* search;
};

// The table is a function-local static, built on the first call, so the returned reference stays
// valid for the whole run.
const std::vector<Files>& singleFileCategories()
{
    // Each search text must occur in at least one path of its own category, or the search picture
    // would show an empty list. At present each matches exactly one, for example "0611" only in
    // Screenshot_20240611_091502.png.
    static const std::vector<Files> all = {
        {DisplayElement::biggestFiles,
         "biggest-files",
         {{"/home/ann/Videos/holiday 2023.mkv", 4'300'000'000},
          {"/home/ann/Downloads/debian-12.5.0-amd64-DVD-1.iso", 3'900'000'000},
          {"/home/ann/VMs/win11.qcow2", 2'100'000'000},
          {"/home/ann/Music/<b>live set.flac", 812'000'000},
          {"/home/ann/Documents/scans.tar", 640'000'000}},
         "iso"},
        {DisplayElement::downloads,
         "downloads",
         {{"/home/ann/Downloads/firefox-126.0.tar.bz2", 84'000'000},
          {"/home/ann/Downloads/report-final (2).pdf", 2'400'000},
          {"/home/ann/Downloads/photos.zip", 312'000'000},
          {"/home/ann/Downloads/invoice_0412.pdf", 180'000}},
         "report"},
        {DisplayElement::installerPackages,
         "installer-packages",
         {{"/home/ann/Downloads/code_1.89.1_amd64.deb", 98'000'000},
          {"/home/ann/Downloads/zoom_x86_64.rpm", 212'000'000},
          {"/home/ann/Apps/Krita-5.2.2-x86_64.AppImage", 310'000'000}},
         "zoom"},
        {DisplayElement::screenshots,
         "screenshots",
         {{"/home/ann/Pictures/Screenshot from 2024-05-01 10-00-00.png", 1'200'000},
          {"/home/ann/Pictures/Screenshot from 2024-05-02 18-31-07.png", 980'000},
          {"/home/ann/Pictures/Screenshots/Screenshot_20240611_091502.png", 2'300'000}},
         "0611"},
    };
    return all;
}

// A page of one category in a shown window, with its rows, totals and pending work already settled
// when the constructor returns.
struct ScreenshotPage : PageFixture {
    explicit ScreenshotPage(const Files& category)
    {
        auto& page = makePage(category.element);
        std::vector<TestStructure::Item> rows;
        for (std::size_t i = 0; i < category.files.size(); ++i) {
            // The even indexes get true here, and the totals below are summed over the same
            // indexes. Change both together, or the totals no longer fit the rows.
            auto file = items.file(category.files[i].first, category.files[i].second, i % 2 == 0);
            rows.push_back(file);
            all.push_back(file);
        }
        structure = std::make_shared<TestStructure>(rows);
        // The totals are derived from the table. For the downloads, max is the sum of all four
        // sizes, 398,580,000, while count is 2 and size is 84,000,000 + 312,000,000 = 396,000,000.
        info->max = 0;
        for (const auto& file : category.files)
            info->max += file.second;
        info->count = 0;
        info->size = 0;
        for (std::size_t i = 0; i < category.files.size(); i += 2) {
            ++info->count;
            info->size += category.files[i].second;
        }
        configure(page, structure, info);

        window.resize(1100, 640);
        putInPageFrame(window, page.topLeftView(), page.view());
        window.show();
        showFinished();
    }
    // The list's choice, the preview's and the information pane's reads, the paint.
    void showFinished()
    {
        // The delay has to pass before the worker runs, since reads that follow from the delayed
        // choice are not queued until then. Qt's own events come last, so that the window is
        // painted with the results.
        afterSelectionDelay();
        worker->runUntilIdle();
        settle();
        QApplication::processEvents();
    }
    // Valid only because the constructor made exactly this one page.
    ui::DefaultCategoryWithPreviewPresenterImpl& page() { return *pages.front(); }
    void type(const QString& text)
    {
        auto* field = page().view()->findChild<QLineEdit*>();
        // A failed ASSERT leaves only this method, and the test goes on with its next step.
        ASSERT_TRUE(field);
        // Selecting the old text makes the first key replace it, so a second call does not append
        // to the first query.
        field->selectAll();
        QTest::keyClicks(field, text);
        // The search text is reported half a second after the last key, so the clock must move
        // that far before anything settles.
        queue->advanceBy(std::chrono::milliseconds(500));
        settle();
    }

    QWidget window;
    std::shared_ptr<TestStructure> structure;
    // Kept in the order of the category's files, so that one index fits both.
    std::vector<TestStructure::Item> all;
    std::shared_ptr<FakeSelectionBagInfo> info = std::make_shared<FakeSelectionBagInfo>();
};

}  // namespace

TEST(PageScreenshots, EachSingleFilePageWithASelectionWithASearchAndEmpty)
{
    for (const auto& category : singleFileCategories()) {
        ScreenshotPage f(category);
        const QString name = QString::fromUtf8(category.name);
        EXPECT_TRUE(saveScreenshot(f.window, QStringLiteral("page-%1-selection").arg(name)));

        f.type(QString::fromUtf8(category.search));
        // The rows of the search are chosen here and not by the page: a case-sensitive match
        // anywhere in the path. For "report" that leaves only index 1 of the downloads.
        std::vector<TestStructure::Item> found;
        for (std::size_t i = 0; i < category.files.size(); ++i)
            if (category.files[i].first.find(category.search) != std::string::npos)
                found.push_back(f.all[i]);
        f.structure->replaceRoots(found);
        f.showFinished();
        EXPECT_TRUE(saveScreenshot(f.window, QStringLiteral("page-%1-search").arg(name)));

        // The query contains markup, so the picture also shows how the field draws such text.
        f.type(QStringLiteral("<i>nothing</i>"));
        f.structure->replaceRoots({});
        f.showFinished();
        EXPECT_TRUE(saveScreenshot(f.window, QStringLiteral("page-%1-empty").arg(name)));
    }
}
