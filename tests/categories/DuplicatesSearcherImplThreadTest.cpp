/*
 * Runs whole searches over real files with real threads and checks only the final result. Each
 * test makes files in a ScannedFolder, passes their nodes to addItems, calls start and blocks in
 * the listener's wait() until the end is reported. groupsOf then reduces the result to sets of
 * paths, so the order in which files were hashed cannot affect the comparison.
 */
#include "categories/duplicates/DuplicatesSearcherImpl.h"

#include "DuplicatesTestSupport.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

namespace tdl::categories {
namespace {

using filetree::FileSystemItemPtr;
using testing::randomBytes;
using testing::ScannedFolder;

using testing::Groups;
using testing::groupsOf;
using testing::overRealFiles;

class WaitingListener final : public model::DuplicatesSearcherListener {
public:
    void searcherDidUpdateProgress(model::DuplicatesSearcher&, const model::ItemsProcessStateData& data) override
    {
        std::lock_guard guard(m_mutex);
        m_lastProgress = data.processedCount;
    }
    void searcherDidCollectResult(model::DuplicatesSearcher&,
                                  std::shared_ptr<model::DuplicatesSearchResult> result) override
    {
        std::lock_guard guard(m_mutex);
        m_result = std::move(result);
    }
    void searcherDidFinish(model::DuplicatesSearcher&, bool finished) override
    {
        std::lock_guard guard(m_mutex);
        m_finished = finished;
        m_changed.notify_all();
    }
    std::shared_ptr<model::DuplicatesSearchResult> wait()
    {
        std::unique_lock lock(m_mutex);
        // The predicate is tested before sleeping, so an end reported before this call is not
        // missed. A finish call with false wakes the thread but leaves it waiting, and the result
        // must arrive before the finish call to be returned.
        m_changed.wait(lock, [&] { return m_finished; });
        return m_result;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_finished = false;
    std::int64_t m_lastProgress = 0;
    std::shared_ptr<model::DuplicatesSearchResult> m_result;
};

std::string contentOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Four real workers over copies, near copies (one byte changed anywhere) and
// unrelated files of shared sizes, small and large; batches come from two
// threads at once. The groups must be exactly the sets of files with equal
// bytes, compared byte for byte.
TEST(DuplicatesSearcherImplThreadTest, GroupsExactlyTheFilesWithEqualBytes)
{
    ScannedFolder folder;
    std::vector<FileSystemItemPtr> files;
    int made = 0;
    auto add = [&](const std::string& content) {
        ++made;
        files.push_back(folder.file(
            "d" + std::to_string(made % 7) + "/f" + std::to_string(made) + (made % 3 ? ".bin" : ".txt"), content));
    };
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        // Only three sizes occur: 3000 for odd seeds, 60000 or 68192 for even ones, so size alone
        // cannot tell the files apart.
        std::size_t size = seed % 2 ? 3000 : 60000 + (seed % 4) * 4096;
        std::string content = randomBytes(size, seed);
        add(content);
        if (seed % 3 != 0)
            add(content);
        std::string near = content;
        // Flipping one bit always changes the byte, so the near copy never equals its source; seed
        // 1 alters offset 7919 % 3000 = 1919.
        near[(seed * 7919) % size] ^= 0x10;
        add(near);
    }

    auto searcher = DuplicatesSearcherImpl::create(0, overRealFiles());
    auto listener = std::make_shared<WaitingListener>();
    std::size_t half = files.size() / 2;
    std::thread first([&] { searcher->addItems({files.begin(), files.begin() + static_cast<long>(half)}, nullptr); });
    std::thread second([&] { searcher->addItems({files.begin() + static_cast<long>(half), files.end()}, nullptr); });
    // Both joins come before start, so the search begins with all the files added.
    first.join();
    second.join();
    searcher->start(listener);
    auto result = listener->wait();
    ASSERT_TRUE(result);

    // Keying by full content gives an expectation that uses no digest; single files are dropped
    // below because groupsOf drops them too.
    std::map<std::string, std::set<std::string>> byContent;
    for (const auto& file : files)
        byContent[contentOf(file->path())].insert(file->path());
    Groups expected;
    for (const auto& [content, paths] : byContent)
        if (paths.size() >= 2)
            expected.insert(paths);
    EXPECT_EQ(groupsOf(result.get()), expected);
}

// A cancel while the workers run ends the search with one result; the
// searcher can then be released at once.
TEST(DuplicatesSearcherImplThreadTest, CancelWhileHashingEndsTheSearch)
{
    ScannedFolder folder;
    std::vector<FileSystemItemPtr> files;
    // Contents repeat after 30 files, so f0 equals f30 and no content has more than two files.
    for (int i = 0; i < 60; ++i)
        files.push_back(folder.file("f" + std::to_string(i), randomBytes(70000, static_cast<std::uint64_t>(i % 30))));
    auto searcher = DuplicatesSearcherImpl::create(0, overRealFiles());
    auto listener = std::make_shared<WaitingListener>();
    searcher->addItems(files, nullptr);
    searcher->start(listener);
    searcher->cancel();
    auto result = listener->wait();
    ASSERT_TRUE(result);
    // How far the workers got is not fixed: there may be no groups at all, but one that is
    // reported must be a complete pair.
    for (const auto& group : groupsOf(result.get()))
        EXPECT_EQ(group.size(), 2U);
    searcher.reset();
}

}  // namespace
}  // namespace tdl::categories
