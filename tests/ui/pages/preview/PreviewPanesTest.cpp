/*
 * Tests the preview pane and the file information pane with held worker and main queues, so that a
 * test picks the order in which reads and answers happen. Showing an item sets the labels that
 * need no file access at once; the read waits on the worker, and its result reaches the view
 * through a task on the main queue. The worker must therefore run before the main queue for
 * content to appear, and an answer for an item no longer chosen must be dropped. Both panes also
 * share the record of access times from before a read, which the test using it clears at its start
 * and end.
 */
#include "platform/api/AccessTimesBeforeReads.h"
#include "platform/linux/LinuxFileAttributeReader.h"
#include "platform/linux/PosixFileContentReader.h"
#include "support/FakeMimeTypeService.h"
#include "support/TempDir.h"
#include "ui/pages/preview/FileInfoAsyncFetcher.h"
#include "ui/pages/preview/FileInfoPresenterImpl.h"
#include "ui/pages/preview/FileInfoViewController.h"
#include "ui/pages/preview/PreviewPanePresenterImpl.h"
#include "ui/pages/preview/PreviewPaneView.h"
#include "ui/pages/preview/PreviewTestItems.h"
#include "ui/pages/preview/TableAttributes.h"
#include "ui/support/UiTestApplication.h"
#include "ui/views/preview/HeldTasks.h"

#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sys/stat.h>

using namespace tdl;
using namespace std::chrono_literals;
using ui::FileInfoViewController;
using ui::PreviewInfoItem;
using ui::PreviewItem;
using ui::PreviewPaneView;
using Shown = PreviewPaneView::Shown;

namespace {

using Date = PreviewInfoItem::Date;

// Whole days apart, so two different values of n also differ once formatted. For example, day(1)
// is 20,001 days after the epoch.
Date day(int n)
{
    return Date(std::chrono::hours(24 * (20000 + n)));
}

// The order of the members matters: the presenter's initialiser uses the queues and the MIME
// service, and vc refers into the presenter, so each must be declared after what it needs.
struct PreviewPane : uitest::WithApplication {
    std::shared_ptr<uitest::HeldTasks> worker = std::make_shared<uitest::HeldTasks>();
    std::shared_ptr<uitest::HeldTasks> main = std::make_shared<uitest::HeldTasks>();
    std::shared_ptr<testsupport::FakeMimeTypeService> mimeTypes = std::make_shared<testsupport::FakeMimeTypeService>();
    ui::PreviewPanePresenterImpl presenter{
        std::make_shared<ui::FilePreviewReader>(std::make_shared<platform::PosixFileContentReader>(), worker, main),
        mimeTypes};
    PreviewPaneView& vc = presenter.viewController();
    testsupport::TempDir dir;

    PreviewPane()
    {
        vc.resize(360, 420);
        // Shown at once because a hidden pane puts off its reads, which would leave the worker
        // queue empty.
        vc.show();
    }
    // The size is what the item claims and is not taken from the file, so a test that checks the
    // size label has to pass it.
    std::shared_ptr<PreviewItem> item(const std::string& name, std::int64_t size = 0) const
    {
        return uitest::previewItem(size, name, dir.pathOf(name));
    }
    // The worker goes first, since its tasks are what put the answers on the main queue.
    void answerAll()
    {
        worker->runAll();
        main->runAll();
    }
};

void write(const std::string& path, const std::string& bytes)
{
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before any read is run.
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(PreviewPaneView, ShowsPicturesTextHeadsAndIconWithFactsForOtherFiles)
{
    PreviewPane pane;
    QImage(40, 20, QImage::Format_RGB32).save(QString::fromStdString(pane.dir.pathOf("shot.png")));
    // The two lines take 23 bytes, 40,023 in all, which is well over the 16 KB that the pane
    // shows.
    write(pane.dir.pathOf("notes.txt"), "first line\nsecond line\n" + std::string(40'000, 'x'));
    // 2,501 bytes ending in a zero byte, the same size that the item is given below.
    write(pane.dir.pathOf("archive.qqq"), std::string(2500, '\x02') + std::string(1, '\0'));
    ASSERT_EQ(::mkfifo(pane.dir.pathOf("pipe").c_str(), 0600), 0);

    pane.presenter.showPreviewItem(pane.item("shot.png"));
    pane.answerAll();
    EXPECT_EQ(pane.vc.shown(), Shown::image);
    EXPECT_EQ(pane.vc.imageSize(), QSize(40, 20));

    pane.presenter.showPreviewItem(pane.item("notes.txt"));
    pane.answerAll();
    ASSERT_EQ(pane.vc.shown(), Shown::text);
    EXPECT_TRUE(pane.vc.shownText().startsWith(QStringLiteral("first line\nsecond line\n")));
    // Cut at 16,384 characters; the text is plain ASCII, so bytes and characters count the same.
    EXPECT_EQ(pane.vc.shownText().size(), 16 * 1024);

    pane.presenter.showPreviewItem(pane.item("archive.qqq", 2501));
    pane.answerAll();
    ASSERT_EQ(pane.vc.shown(), Shown::facts);
    EXPECT_EQ(pane.vc.shownFacts(), QString()) << "the labels below already give its type and size";
    // A KB is 1,000 bytes here: 2,501 bytes come to 2.501 KB and are shown as 3 KB.
    EXPECT_EQ(pane.vc.fileInfoLabel()->text(), QStringLiteral("Unknown extension qqq - 3 KB"));

    // The FIFO is never opened, so nothing waits for a writer.
    pane.presenter.showPreviewItem(pane.item("pipe"));
    pane.answerAll();
    EXPECT_EQ(pane.vc.shown(), Shown::facts);
    EXPECT_EQ(pane.vc.shownFacts(), QStringLiteral("Not a regular file: it is not previewed."));
}

TEST(PreviewPaneView, LabelsShowNameThenTypeAndSizeAndADashWithoutAnItem)
{
    PreviewPane pane;
    // Nothing has to exist at this path: the labels come from the item alone, before any task
    // runs. The tags in the name must appear as typed, which is why the text format is checked
    // too.
    pane.presenter.showPreviewItem(uitest::previewItem(2'500'000, "<b>holiday</b>.jpg", "/photos/<b>holiday</b>.jpg"));
    EXPECT_EQ(pane.vc.fileNameLabel()->text(), QStringLiteral("<b>holiday</b>.jpg"));
    EXPECT_EQ(pane.vc.fileNameLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(pane.vc.fileInfoLabel()->text(), QStringLiteral("JPEG Image - 2.5 MB"));
    EXPECT_EQ(pane.vc.fileInfoLabel()->textFormat(), Qt::PlainText);
    pane.presenter.showPreviewItem(uitest::previewItem(1000, "notes", "/docs/notes"));
    EXPECT_EQ(pane.vc.fileInfoLabel()->text(), QStringLiteral("Without extension - 1 KB"));

    // The reads for the two items above are still held, so this clears the pane while earlier
    // answers are yet to come.
    pane.presenter.showPreviewItem(nullptr);
    EXPECT_EQ(pane.vc.fileNameLabel()->text(), QStringLiteral("-"));
    EXPECT_EQ(pane.vc.fileInfoLabel()->text(), QString());
    EXPECT_EQ(pane.vc.shown(), Shown::nothing);
    pane.answerAll();
    EXPECT_EQ(pane.vc.shown(), Shown::nothing) << "the cleared preview was filled by an earlier read";
}

TEST(PreviewPaneView, OnlyAnM2tsNameInLowerCaseShowsTheIconInsteadOfAPreview)
{
    PreviewPane pane;
    // The match is on the exact lower-case extension: neither the upper-case form nor the similar
    // "mts" counts.
    const std::pair<const char*, bool> cases[] = {{"movie.m2ts", true}, {"movie.M2TS", false}, {"movie.mts", false}};
    for (const auto& [name, iconOnly] : cases) {
        write(pane.dir.pathOf(name), std::string(100, '\x03'));
        pane.presenter.showPreviewItem(pane.item(name));
        // A name shown as an icon queues no read at all. The count starts from zero in each round
        // because answerAll() has emptied the worker.
        EXPECT_EQ(pane.worker->size(), iconOnly ? 0u : 1u) << name;
        pane.answerAll();
        EXPECT_EQ(pane.vc.shown(), iconOnly ? Shown::fileIcon : Shown::facts) << name;
    }
}

TEST(PreviewPaneView, AnItemGivenOffScreenIsReadWhenThePaneComesOnScreen)
{
    PreviewPane pane;
    // The fixture has already shown the pane, so it is hidden again before the item is given.
    pane.vc.hide();
    write(pane.dir.pathOf("notes.txt"), "hello");
    pane.presenter.showPreviewItem(pane.item("notes.txt"));
    EXPECT_EQ(pane.vc.fileNameLabel()->text(), QStringLiteral("notes.txt"));
    // The name is shown although the pane is hidden, but the read waits. show() then queues it for
    // the item that was kept.
    EXPECT_EQ(pane.worker->size(), 0u);
    pane.vc.show();
    pane.answerAll();
    EXPECT_EQ(pane.vc.shownText(), QStringLiteral("hello"));
}

// Choosing A, then B: whether A's read ran before B was chosen, the worker
// ran B first, or A's answer arrives on the main queue after B's, B stays.
enum class Order {
    aReadBeforeBChosen,
    // Nothing has run when B is chosen. Then B's read runs before A's, which leaves B's answer
    // ahead of A's.
    workerRunsBFirst,
    // A's answer is already waiting when B is chosen, but the main queue is run from its newest
    // task, so A's comes last.
    aAnswersAfterB,
};
const Order kOrders[] = {Order::aReadBeforeBChosen, Order::workerRunsBFirst, Order::aAnswersAfterB};

// Expects both items to have been chosen, with A's read already run except for workerRunsBFirst.
// In that case runNewest() takes B's read and runAll() is left with A's. For aAnswersAfterB the
// loop empties the main queue from the back, B and then A, and the last runAll() finds nothing
// more.
void finish(uitest::HeldTasks& worker, uitest::HeldTasks& main, Order order)
{
    if (order == Order::workerRunsBFirst)
        worker.runNewest();
    worker.runAll();
    if (order == Order::aAnswersAfterB)
        while (main.size() > 0)
            main.runNewest();
    main.runAll();
}

TEST(PreviewPaneView, ChoosingAThenBShowsBWhateverOrderTheReadsFinishIn)
{
    for (const Order order : kOrders) {
        PreviewPane pane;
        write(pane.dir.pathOf("a.txt"), "file A");
        write(pane.dir.pathOf("b.txt"), "file B");
        pane.presenter.showPreviewItem(pane.item("a.txt"));
        // In the other two orders A's read is finished here, so its answer exists before B is
        // chosen.
        if (order != Order::workerRunsBFirst)
            pane.worker->runAll();
        pane.presenter.showPreviewItem(pane.item("b.txt"));
        finish(*pane.worker, *pane.main, order);
        EXPECT_EQ(pane.vc.shownText(), QStringLiteral("file B")) << static_cast<int>(order);
        EXPECT_EQ(pane.vc.fileNameLabel()->text(), QStringLiteral("b.txt"));
    }
}

struct InfoPane : uitest::WithApplication {
    std::shared_ptr<uitest::HeldTasks> worker = std::make_shared<uitest::HeldTasks>();
    std::shared_ptr<uitest::HeldTasks> main = std::make_shared<uitest::HeldTasks>();
    // Gives out file times from a table keyed by path, so no real files are needed. A path without
    // an entry plays an unreadable file.
    std::shared_ptr<uitest::TableAttributes> attributes = std::make_shared<uitest::TableAttributes>();
    ui::FileInfoPresenterImpl presenter{std::make_shared<ui::FileInfoAsyncFetcher>(worker, attributes), main};
    FileInfoViewController& vc = presenter.viewController();

    std::string lastOpened() const { return vc.lastOpenedDateValueLabel()->text().toStdString(); }
    std::string contentCreated() const { return vc.contentCreatedDateValueLabel()->text().toStdString(); }
    std::string creation() const { return vc.creationDateValueLabel()->text().toStdString(); }
    std::string modification() const { return vc.modificationDateValueLabel()->text().toStdString(); }
};

// Builds the expected text with the view's own formatter, so the comparisons hold in any locale.
// No date becomes a dash.
std::string shown(std::optional<Date> date)
{
    return FileInfoViewController::formattedDate(date).toStdString();
}

TEST(FileInfoPresenterImpl, ChoosingAThenBShowsBsDatesWhateverOrderTheAnswersComeIn)
{
    for (const Order order : kOrders) {
        InfoPane pane;
        // All four times of a file are equal, so whichever one a label uses, day 1 would betray
        // A's answer and day 2 prove B's.
        pane.attributes->set("/a", uitest::statusWith(day(1), day(1), day(1), day(1)));
        pane.attributes->set("/b", uitest::statusWith(day(2), day(2), day(2), day(2)));
        pane.presenter.showInfo(uitest::infoItem(day(10), day(11), "/a"));
        // A's answer may be read and sent to the main queue before B is
        // chosen, and still reach the main thread after B's.
        if (order != Order::workerRunsBFirst)
            pane.worker->runAll();
        pane.presenter.showInfo(uitest::infoItem(day(20), day(21), "/b"));
        // Checked before B's tasks run: the creation and modification dates come with the item and
        // do not wait for the fetch.
        EXPECT_EQ(pane.creation(), shown(day(20)));
        EXPECT_EQ(pane.modification(), shown(day(21)));
        finish(*pane.worker, *pane.main, order);
        EXPECT_EQ(pane.lastOpened(), shown(day(2))) << static_cast<int>(order);
        EXPECT_EQ(pane.contentCreated(), shown(day(2))) << static_cast<int>(order);
    }
}

TEST(FileInfoPresenterImpl, LastOpenedAndContentCreatedFollowTheFilesTimes)
{
    struct Case {
        const char* rule;
        // Empty means that the file's status cannot be read, as opposed to a status that holds no
        // times.
        std::optional<platform::FileStatus> status;
        std::optional<Date> lastOpened;
        std::optional<Date> contentCreated;
    };
    // statusWith() takes the access, modification, birth and status change times in that order. In
    // the third row the birth time is missing, so content created falls back to day(4), while last
    // opened keeps its access time, day(1).
    const Case cases[] = {
        {"access and birth times", uitest::statusWith(day(1), day(2), day(3), day(4)), day(1), day(3)},
        {"no access time: modification", uitest::statusWith(std::nullopt, day(2), day(3), day(4)), day(2), day(3)},
        {"no birth time: status change", uitest::statusWith(day(1), day(2), std::nullopt, day(4)), day(1), day(4)},
        {"neither", uitest::statusWith(std::nullopt, day(2), std::nullopt, day(4)), day(2), day(4)},
        {"no times at all", uitest::statusWith(std::nullopt, std::nullopt, std::nullopt, std::nullopt), std::nullopt,
         std::nullopt},
        {"unreadable file", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        InfoPane pane;
        if (c.status)
            pane.attributes->set("/f", *c.status);
        // The item's own modification date, day(5), is in no expected value: even when the status
        // has no times, last opened shows a dash and does not borrow it.
        pane.presenter.showInfo(uitest::infoItem(std::nullopt, day(5), "/f"));
        pane.worker->runAll();
        pane.main->runAll();
        EXPECT_EQ(pane.lastOpened(), shown(c.lastOpened)) << c.rule;
        EXPECT_EQ(pane.contentCreated(), shown(c.contentCreated)) << c.rule;
        EXPECT_EQ(pane.creation(), "-") << c.rule;
    }
}

TEST(FileInfoPresenterImpl, NoItemKeepsThePreviousFileAndAGonePaneDropsItsAnswer)
{
    InfoPane pane;
    EXPECT_FALSE(pane.vc.showsRows());
    pane.attributes->set("/a", uitest::statusWith(day(1), day(1), day(1), day(1)));
    pane.presenter.showInfo(uitest::infoItem(day(3), day(4), "/a"));
    EXPECT_TRUE(pane.vc.showsRows());
    pane.worker->runAll();
    pane.main->runAll();
    // Unlike the preview pane, which clears itself, this pane keeps the last file when it gets no
    // item, and it queues no fetch.
    pane.presenter.showInfo(nullptr);
    EXPECT_EQ(pane.worker->size(), 0u);
    EXPECT_EQ(pane.presenter.currentURL(), std::optional<std::string>("/a"));
    EXPECT_EQ(pane.creation(), shown(day(3)));
    EXPECT_EQ(pane.lastOpened(), shown(day(1)));

    // Queues of their own, because they must outlive the presenter created in the block below.
    auto worker = std::make_shared<uitest::HeldTasks>();
    auto main = std::make_shared<uitest::HeldTasks>();
    {
        ui::FileInfoPresenterImpl gone(std::make_shared<ui::FileInfoAsyncFetcher>(worker, pane.attributes), main);
        gone.showInfo(uitest::infoItem(day(3), day(4), "/a"));
        // Run inside the block so that the answer is already on the main queue when the presenter
        // and its view are destroyed.
        worker->runAll();
    }
    main->runAll();  // would touch the destroyed view
}

// A row of a file whose reads move its access time (O_NOATIME refused, as for
// a file of another owner: played by the reader) shows the time the file had
// before the preview read it, whichever pane's worker runs first, and again
// when the row is shown once more after the preview.
TEST(FileInfoPresenterImpl, LastOpenedIsTheTimeBeforeThePreviewsReadInEitherOrder)
{
    uitest::application();
    // Seconds since the epoch, in January 2020: far enough back that an access time moved by a
    // read cannot be mistaken for it.
    constexpr std::int64_t k2020 = 1'580'000'000;
    const std::string shown2020 = shown(Date(std::chrono::seconds(k2020)));
    for (const bool previewFirst : {true, false}) {
        // Cleared in each round, so that a time recorded in the first one cannot answer for the
        // second.
        platform::AccessTimesBeforeReads::clear();
        testsupport::TempDir dir;
        const std::string file = dir.fileWithContent("theirs.txt", "their words");
        // Access time first, then a modification time 1,000,000 seconds earlier. As the two
        // differ, a fallback to the modification time would not pass for the access time.
        dir.setTimes("theirs.txt", k2020, k2020 - 1'000'000);
        auto worker = std::make_shared<uitest::HeldTasks>();
        auto main = std::make_shared<uitest::HeldTasks>();
        ui::PreviewPanePresenterImpl preview{std::make_shared<ui::FilePreviewReader>(
                                                 std::make_shared<platform::PosixFileContentReader>(
                                                     platform::PosixFileContentReader::AccessTimeRequest::neverAsked),
                                                 worker, main),
                                             std::make_shared<testsupport::FakeMimeTypeService>()};
        // A separate worker for this pane lets the test run either pane's read first, while both
        // answers go to the same main queue.
        auto infoWorker = std::make_shared<uitest::HeldTasks>();
        ui::FileInfoPresenterImpl info{
            std::make_shared<ui::FileInfoAsyncFetcher>(infoWorker, platform::makeLinuxFileAttributeReader()), main};
        const auto lastOpened = [&] { return info.viewController().lastOpenedDateValueLabel()->text().toStdString(); };
        preview.viewController().resize(360, 420);
        preview.viewController().show();

        preview.showPreviewItem(uitest::previewItem(11, "theirs.txt", file));
        info.showInfo(uitest::infoItem(std::nullopt, std::nullopt, file));
        (previewFirst ? worker : infoWorker)->runAll();
        (previewFirst ? infoWorker : worker)->runAll();
        main->runAll();
        ASSERT_EQ(preview.viewController().shownText(), QStringLiteral("their words"));
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        // The preview has read the file by now. An access time that still has its old value means
        // that reads do not move it here, so there would be nothing to prove.
        if (st.st_atim.tv_sec == k2020)
            GTEST_SKIP() << "this file system keeps no access times";
        EXPECT_EQ(lastOpened(), shown2020) << (previewFirst ? "preview first" : "info first");

        // Choosing another file in between makes the next call show the row anew. The file on disk
        // carries the newer access time by then, so the 2020 date can only come from the recorded
        // one.
        info.showInfo(uitest::infoItem(std::nullopt, std::nullopt, dir.pathOf("other")));
        info.showInfo(uitest::infoItem(std::nullopt, std::nullopt, file));
        infoWorker->runAll();
        main->runAll();
        EXPECT_EQ(lastOpened(), shown2020) << (previewFirst ? "preview first" : "info first") << ", shown again";
    }
    // Leaves no recorded times behind for the tests that run after this one.
    platform::AccessTimesBeforeReads::clear();
}

TEST(FileInfoViewController, FormatsDatesInTheLocaleAndNoDateAsADash)
{
    uitest::application();
    EXPECT_EQ(FileInfoViewController::formattedDate(std::nullopt), QStringLiteral("-"));
    // This instant is 22:13:20 UTC on 14 November 2023, so the year is 2023 in every time zone.
    // With offsets in quarter hours the minutes can be 13, 28, 43 or 58, so ":20" can only be the
    // seconds.
    const QString text = FileInfoViewController::formattedDate(Date(std::chrono::seconds(1'700'000'000)));
    EXPECT_TRUE(text.contains(QStringLiteral("2023"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(":20"))) << text.toStdString() << ": the seconds are left out";
}

}  // namespace
