#include "categories/duplicates/DuplicatesSearcherImpl.h"

#include "DuplicatesTestSupport.h"
#include "filetree/scan/FileSystemItemAcceptabilityChecker.h"
#include "filetree/tree/FolderSystemItem.h"
#include "foundation/ManualExecutor.h"
#include "platform/linux/OpenSslMd5Hasher.h"

#include <gtest/gtest.h>

#include <set>

#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace tdl::categories {
namespace {

using filetree::FileSystemItemPtr;
using foundation::ManualExecutor;
using model::ItemsProcessStateData;
using testing::FaultyReader;
using testing::randomBytes;
using testing::ScannedFolder;

using testing::Groups;
using testing::groupsOf;

class RecordingListener final : public model::DuplicatesSearcherListener {
public:
    void searcherDidUpdateProgress(model::DuplicatesSearcher&, const ItemsProcessStateData& data) override
    {
        progress.push_back(data);
    }
    void searcherDidCollectResult(model::DuplicatesSearcher&,
                                  std::shared_ptr<model::DuplicatesSearchResult> result) override
    {
        results.push_back(std::move(result));
    }
    void searcherDidFinish(model::DuplicatesSearcher&, bool finished) override { finishes.push_back(finished); }

    std::vector<ItemsProcessStateData> progress;
    std::vector<std::shared_ptr<model::DuplicatesSearchResult>> results;
    std::vector<bool> finishes;
};

class DuplicatesSearcherImplTest : public ::testing::Test {
protected:
    // A progress report still armed holds its notifier and the queue it runs
    // on; let it run and see that the notifier has finished.
    void TearDown() override { ticks->advanceBy(std::chrono::seconds(1)); }
    void make(std::int64_t minSize)
    {
        DuplicatesSearcherEnvironment environment;
        environment.queue = queue;
        environment.hashRunner = hashing;
        environment.progressQueue = ticks;
        environment.fileSeparator =
            std::make_shared<FileSeparator>(reader, std::make_shared<platform::OpenSslMd5HasherFactory>());
        searcher = DuplicatesSearcherImpl::create(minSize, environment);
    }
    void drain()
    {
        while (queue->runUntilIdle() + hashing->runUntilIdle() > 0) {}
    }
    Groups search(const std::vector<FileSystemItemPtr>& files,
                  std::shared_ptr<const filetree::FileSystemItemAcceptabilityChecker> checker = nullptr)
    {
        searcher->addItems(files, std::move(checker));
        searcher->start(listener);
        drain();
        EXPECT_EQ(listener->results.size(), 1U);
        EXPECT_EQ(listener->finishes, std::vector<bool>{true});
        return listener->results.empty() ? Groups{} : groupsOf(listener->results.back().get());
    }
    std::string path(const std::string& relative) const { return folder.root()->path() + "/" + relative; }

    std::shared_ptr<ManualExecutor> queue = std::make_shared<ManualExecutor>();
    std::shared_ptr<ManualExecutor> hashing = std::make_shared<ManualExecutor>();
    std::shared_ptr<ManualExecutor> ticks = std::make_shared<ManualExecutor>();
    std::shared_ptr<FaultyReader> reader = std::make_shared<FaultyReader>();
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
    std::shared_ptr<DuplicatesSearcherImpl> searcher;
    ScannedFolder folder;
};

// Each pair holds two equal files; only pairs that are filed can group.
TEST_F(DuplicatesSearcherImplTest, FilesOnlyWhatMayTakePart)
{
    struct Case {
        bool withChecker;
        Groups groups;
    };
    for (const Case& c : {Case{false, {{"plain/1", "plain/2"}}},
                          Case{true, {{"plain/1", "plain/2"}, {".chosen/in/1", ".chosen/in/2"}}}}) {
        folder = ScannedFolder();
        make(34816);
        std::vector<FileSystemItemPtr> files;
        auto pair = [&](const std::string& prefix, std::size_t size, std::uint64_t seed) {
            std::string content = randomBytes(size, seed);
            files.push_back(folder.file(prefix + "1", content));
            files.push_back(folder.file(prefix + "2", content));
        };
        pair("plain/", 34816, 1);
        pair("small/", 34815, 2);
        pair("hiddenfile/.", 40000, 3);
        pair(".hidden/", 40001, 4);
        pair(".chosen/in/", 40002, 5);
        folder.folder("App.app", true);
        pair("App.app/Contents/", 40003, 6);
        files.push_back(FileSystemItemPtr(folder.folder("plain/sub")));
        auto checker = std::make_shared<filetree::FileSystemItemAcceptabilityCheckerImpl>();
        checker->setUserSelectedPaths(std::unordered_set<std::string>{path(".chosen")});

        Groups expected;
        for (const auto& group : c.groups) {
            std::set<std::string> paths;
            for (const auto& relative : group)
                paths.insert(path(relative));
            expected.insert(paths);
        }
        auto found = search(files, c.withChecker ? checker : nullptr);
        EXPECT_EQ(found, expected) << "checker " << c.withChecker;
        listener = std::make_shared<RecordingListener>();
    }
}

TEST_F(DuplicatesSearcherImplTest, GroupsBySizeAndContentAndCountsEveryCandidate)
{
    make(0);
    std::string content = randomBytes(5000, 1);
    std::vector<FileSystemItemPtr> files = {
        folder.file("a", content),
        folder.file("b", content),
        folder.file("c", randomBytes(5000, 2)),
        folder.file("lonely", randomBytes(6000, 3)),
    };
    files.push_back(files[0]);  // the same node twice counts once
    EXPECT_EQ(search(files), (Groups{{path("a"), path("b")}}));

    const auto* storage = DuplicatesSearchStorage::from(listener->results[0].get());
    ASSERT_TRUE(storage);
    std::vector<std::ptrdiff_t> bucketSizes;
    storage->forEachItems([&](const std::int64_t& size, const FileItemHash&, const auto& set) {
        EXPECT_EQ(size, 5000);
        bucketSizes.push_back(set.count());
    });
    std::sort(bucketSizes.begin(), bucketSizes.end());
    EXPECT_EQ(bucketSizes, (std::vector<std::ptrdiff_t>{1, 2}));
    ASSERT_FALSE(listener->progress.empty());
    EXPECT_EQ(listener->progress.front(), ItemsProcessStateData(0, 3));
    EXPECT_EQ(listener->progress.back(), ItemsProcessStateData(3, 3));
}

TEST_F(DuplicatesSearcherImplTest, NoCandidatesGiveAnEmptyResult)
{
    make(0);
    EXPECT_TRUE(search({folder.file("only", "x")}).empty());
    EXPECT_EQ(listener->progress.front(), ItemsProcessStateData(0, 0));
    EXPECT_TRUE(DuplicatesSearchStorage::from(listener->results[0].get())->isEmpty());
    EXPECT_EQ(reader->opens.load(), 0);
}

// Large files outside the table get three windows first; files that differ
// only between the windows must not group, equal ones must, also when one of
// them was read whole from the start because of its extension.
TEST_F(DuplicatesSearcherImplTest, WindowDigestsNeverGroupOnTheirOwn)
{
    make(0);
    std::string content = randomBytes(300000, 9);
    std::string middleChanged = content;
    middleChanged[30000] ^= 0x40;  // between the start and the middle window
    std::string endChanged = content;
    endChanged[299999] ^= 0x01;
    std::string big = randomBytes(3 * 1024 * 1024, 10);
    std::vector<FileSystemItemPtr> files = {
        folder.file("one.bin", content),    folder.file("middle.bin", middleChanged),
        folder.file("end.bin", endChanged), folder.file("big1.iso", big),
        folder.file("big2.iso", big),       folder.file("big.log", big),
    };
    EXPECT_EQ(search(files), (Groups{{path("big1.iso"), path("big2.iso"), path("big.log")}}));
    // Five of the six get the window pass first (not the .log).
    EXPECT_EQ(listener->progress.front(), ItemsProcessStateData(0, 11));
    EXPECT_EQ(listener->progress.back(), ItemsProcessStateData(11, 11));
}

// Progress counts every digest operation, the window pass too: when the
// first large file is read whole, the first pass shows as done.
TEST_F(DuplicatesSearcherImplTest, ProgressCountsTheWindowPass)
{
    make(0);
    std::string large = randomBytes(400000, 25);
    std::vector<FileSystemItemPtr> files = {
        folder.file("a.bin", large),
        folder.file("b.bin", large),
        folder.file("c.bin", randomBytes(400000, 26)),
        folder.file("small1", randomBytes(3000, 27)),
        folder.file("small2", randomBytes(3000, 27)),
    };
    std::optional<ItemsProcessStateData> whenPassOneWasDone;
    reader->beforeOpen = [&](const std::string&) {
        // Five opens in the first pass; the sixth is the first whole read.
        if (reader->opens.load() != 6)
            return;
        ticks->advanceBy(std::chrono::milliseconds(100));
        queue->runUntilIdle();
        whenPassOneWasDone = listener->progress.back();
    };
    EXPECT_EQ(search(files), (Groups{{path("a.bin"), path("b.bin")}, {path("small1"), path("small2")}}));
    // Five files, three of them with the window pass: eight operations.
    EXPECT_EQ(listener->progress.front(), ItemsProcessStateData(0, 8));
    // Three windows, two small files read whole, c.bin alone with its windows.
    EXPECT_EQ(whenPassOneWasDone, ItemsProcessStateData(6, 8));
    EXPECT_EQ(listener->progress.back(), ItemsProcessStateData(8, 8));
}

// Every file is opened below the root of its tree, never through a link:
// a folder (or a file) of the tree swapped for a link to something outside
// between the scan and the search reads nothing outside and groups nothing.
// The swap happens before the first file is opened, the root already held.
TEST_F(DuplicatesSearcherImplTest, NothingOutsideTheRootIsReadOrGrouped)
{
    struct Case {
        const char* what;
        bool folderSwapped;
    };
    for (const Case& c : {Case{"folder", true}, Case{"file", false}}) {
        folder = ScannedFolder();
        listener = std::make_shared<RecordingListener>();
        reader = std::make_shared<FaultyReader>();
        make(0);
        testsupport::TempDir outside("tdl-outside");
        std::string secret = randomBytes(30000, 21);
        outside.fileWithContent("passwd", secret);
        std::vector<FileSystemItemPtr> files = {
            folder.file("keep/copy", secret),
            folder.file("victim/passwd", randomBytes(30000, 22)),
        };
        int opened = 0;
        reader->beforeOpen = [&](const std::string&) {
            if (++opened != 1)
                return;
            EXPECT_EQ(reader->folders.load(), 1);  // the root is held already
            if (c.folderSwapped) {
                ASSERT_EQ(std::rename(path("victim").c_str(), path("victim.old").c_str()), 0);
                folder.dir().symlink(outside.path(), "victim");
            } else {
                folder.dir().remove("victim/passwd");
                folder.dir().symlink(outside.pathOf("passwd"), "victim/passwd");
            }
        };
        EXPECT_EQ(search(files), Groups{}) << c.what;
        EXPECT_EQ(opened, 2) << c.what;
    }
}

// A tree deeper than PATH_MAX: its files are searched like any other.
TEST_F(DuplicatesSearcherImplTest, FilesDeeperThanPathMaxAreSearched)
{
    make(0);
    int fd = ::open(folder.root()->path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    filetree::FolderSystemItem* deepest = folder.root().get();
    // 40 names of 120 bytes: 4,840 bytes below the root.
    for (int level = 0; level < 40; ++level) {
        std::string name = std::string(117, 'd') + std::to_string(100 + level);
        ASSERT_EQ(::mkdirat(fd, name.c_str(), 0755), 0);
        int next = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        ASSERT_GE(next, 0);
        fd = next;
        deepest = filetree::FolderSystemItem::create(name, deepest, true, 0, false, 0, false, 0).get();
    }
    auto deepFile = [&](const std::string& name, const std::string& bytes) {
        int out = ::openat(fd, name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        EXPECT_GE(out, 0);
        EXPECT_EQ(::write(out, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        ::close(out);
        auto size = static_cast<std::int64_t>(bytes.size());
        return filetree::FileSystemItem::create(name, deepest, true, size, 0, false, size);
    };
    std::string large = randomBytes(300000, 23);
    std::string small = randomBytes(5000, 24);
    std::vector<FileSystemItemPtr> files = {
        deepFile("a.bin", large),    deepFile("b.bin", large), deepFile("c.bin", small),
        folder.file("c.bin", small), deepFile("empty", ""),    folder.file("empty", ""),
    };
    ::close(fd);
    ASSERT_GT(files[0]->path().size(), static_cast<std::size_t>(PATH_MAX));
    EXPECT_EQ(search(files),
              (Groups{{files[0]->path(), files[1]->path()},
                      {files[2]->path(), files[3]->path()},
                      {files[4]->path(), files[5]->path()}}));
}

// Two paths of one file (hard links; the same folder under two scan roots)
// are one file: never a group of their own, and only one of them in a group
// with a real copy.
TEST_F(DuplicatesSearcherImplTest, OneFileReachedTwiceIsNeverItsOwnDuplicate)
{
    make(0);
    std::string content = randomBytes(30000, 11);
    std::vector<FileSystemItemPtr> files = {folder.file("linked", content)};
    folder.dir().hardLink("linked", "link");
    files.push_back(folder.node("link", 30000));
    // Under a second root over a subfolder of the same folder.
    files.push_back(folder.file("sub/twice", randomBytes(40000, 12)));
    files.push_back(folder.file("sub/empty", ""));
    ScannedFolder second(folder.sharedDir(), "sub");
    files.push_back(second.node("twice", 40000));
    files.push_back(second.node("empty", 0));
    // Hard links of one more file, with a real copy beside them.
    std::string copied = randomBytes(50000, 13);
    files.push_back(folder.file("original", copied));
    folder.dir().hardLink("original", "original-link");
    files.push_back(folder.node("original-link", 50000));
    files.push_back(folder.file("copy", copied));

    Groups groups = search(files);
    ASSERT_EQ(groups.size(), 1U);
    const std::set<std::string>& group = *groups.begin();
    EXPECT_EQ(group.size(), 2U);
    EXPECT_TRUE(group.count(path("copy")));
    EXPECT_TRUE(group.count(path("original")) + group.count(path("original-link")) == 1);
    EXPECT_EQ(listener->progress.back(), ItemsProcessStateData(9, 9));
}

TEST_F(DuplicatesSearcherImplTest, EmptyFilesGroupByName)
{
    make(0);
    std::vector<FileSystemItemPtr> files = {folder.file("a/.keep2", ""), folder.file("a/marker", ""),
                                            folder.file("b/marker", ""), folder.file("c/other", "")};
    EXPECT_EQ(search(files), (Groups{{path("a/marker"), path("b/marker")}}));
}

TEST_F(DuplicatesSearcherImplTest, AFileThatFailsMidReadIsLeftOut)
{
    make(0);
    reader->failingSuffixes = {"/bad-small", "/bad-large", "/bad-whole"};
    reader->failAfterBytes = 9000;  // inside the middle window of the large ones
    std::string small = randomBytes(20000, 14);
    std::string large = randomBytes(200000, 15);
    std::vector<FileSystemItemPtr> files = {
        folder.file("good-small", small),
        folder.file("bad-small", small),
        folder.file("bad-large", large),
        folder.file("good-large1", large),
        folder.file("good-large2", large),
        // A failing pair on its own: no key is no group.
        folder.file("lone-small", randomBytes(21000, 16)),
        folder.file("bad-whole", randomBytes(21000, 16)),
    };
    EXPECT_EQ(search(files), (Groups{{path("good-large1"), path("good-large2")}}));
    EXPECT_EQ(listener->progress.back(), ItemsProcessStateData(7, 7));
}

TEST_F(DuplicatesSearcherImplTest, CancelDuringHashingReportsWhatWasFiled)
{
    make(0);
    std::vector<FileSystemItemPtr> files;
    for (int size : {400, 300, 200, 100}) {
        std::string content = randomBytes(static_cast<std::size_t>(size), static_cast<std::uint64_t>(size));
        files.push_back(folder.file("x" + std::to_string(size), content));
        files.push_back(folder.file("y" + std::to_string(size), content));
    }
    // Candidates are read largest first, one worker after another: the 5th
    // open is the first file of size 200.
    reader->beforeOpen = [&](const std::string&) {
        if (reader->opens.load() == 5) {
            searcher->cancel();
            queue->runUntilIdle();
        }
    };
    searcher->addItems(files, nullptr);
    searcher->start(listener);
    drain();

    ASSERT_EQ(listener->results.size(), 1U);
    EXPECT_EQ(listener->finishes, std::vector<bool>{true});
    Groups expected{{path("x400"), path("y400")}, {path("x300"), path("y300")}};
    EXPECT_EQ(groupsOf(listener->results[0].get()), expected);
    EXPECT_EQ(reader->opens.load(), 5);
    // Nothing was filed behind the consumer's back.
    std::size_t buckets = 0;
    DuplicatesSearchStorage::from(listener->results[0].get())
        ->forEachItems([&](const std::int64_t&, const FileItemHash&, const auto&) { ++buckets; });
    EXPECT_EQ(buckets, 2U);

    // A later cancel reports the same storage and the end once more.
    searcher->cancel();
    drain();
    ASSERT_EQ(listener->results.size(), 2U);
    EXPECT_EQ(listener->results[1], listener->results[0]);
    EXPECT_EQ(listener->finishes, (std::vector<bool>{true, true}));
}

TEST_F(DuplicatesSearcherImplTest, StartsOnceIgnoresLateBatchesAndIdleCancels)
{
    make(0);
    std::string content = randomBytes(1000, 17);
    searcher->cancel();  // before start: nothing to report, nothing to stop
    searcher->addItems({folder.file("a", content), folder.file("b", content)}, nullptr);
    searcher->start(listener);
    searcher->addItems({folder.file("late", content), FileSystemItemPtr(folder.folder("dir"))}, nullptr);
    auto refused = std::make_shared<RecordingListener>();
    searcher->start(refused);
    drain();
    EXPECT_EQ(refused->finishes, std::vector<bool>{false});
    EXPECT_TRUE(refused->results.empty());
    EXPECT_EQ(listener->finishes, std::vector<bool>{true});
    ASSERT_EQ(listener->results.size(), 1U);
    EXPECT_EQ(groupsOf(listener->results[0].get()), (Groups{{path("a"), path("b")}}));
}

TEST_F(DuplicatesSearcherImplTest, AGoneListenerIsNotToldAndTheSearchStillEnds)
{
    make(0);
    std::string content = randomBytes(1000, 18);
    searcher->addItems({folder.file("a", content), folder.file("b", content)}, nullptr);
    searcher->start(listener);
    listener.reset();
    drain();
    EXPECT_EQ(queue->pendingCount() + hashing->pendingCount(), 0U);
}

}  // namespace
}  // namespace tdl::categories
