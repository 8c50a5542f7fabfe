/*
 * Removes 400 fake items with a four-worker operation queue and a real serial queue for
 * notifications, then checks the totals. The test thread builds the items, starts the run from
 * inside the notification queue and blocks on a future. A listener fulfils that future when the
 * statistics report completion. The per-item counters are then read back on the notification
 * queue, the one they are written on.
 */
#include "removal/pipeline/RemoveListModelImpl.h"

#include "FakeRemovalFileSystem.h"
#include "filetree/tree/VolumeSystemItem.h"
#include "foundation/SerialQueue.h"
#include "removal/pipeline/ScannedEntryOfItem.h"
#include "support/FixedMountTable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>

namespace tdl::removal {
namespace {

class Item final : public RemoveListModelItem {
public:
    explicit Item(filetree::FileSystemItemPtr node) : m_node(std::move(node)) {}
    std::string url() const override { return m_node->path(); }
    std::int64_t size() const override { return 1; }
    std::optional<platform::ScannedEntry> scannedEntry() const override { return scannedEntryOfItem(*m_node); }
    void applyResult(const std::optional<model::AppError>& error) override { removed += error ? 0 : 1; }
    int removed = 0;  // on the notification queue only

private:
    filetree::FileSystemItemPtr m_node;
};

// Turns the completion notification into something the test thread can wait for. The promise takes
// one value: a second notification with a completed state would make set_value throw.
class Done final : public RemoveListModelListener {
public:
    void statisticsDidChange(RemoveListModel&, const RemoveStateStatistics& statistics) override
    {
        if (statistics.state.isCompleted())
            finished.set_value(statistics);
    }
    std::promise<RemoveStateStatistics> finished;
};

// Four real workers, a real notification queue: every item is handled once.
TEST(RemoveListModelImplThreadTest, FourWorkersHandleEveryItemOnce)
{
    auto fs = std::make_shared<test::FakeRemovalFileSystem>();
    auto root = filetree::VolumeSystemItem::create("/scan", 0, 0);
    std::vector<std::shared_ptr<RemoveListModelItem>> items;
    std::vector<std::shared_ptr<Item>> typed;
    for (int i = 0; i < 400; ++i) {
        auto node = filetree::FileSystemItem::create("f" + std::to_string(i), root.get(), true, 1, 0, false, 1);
        fs->add(node->path());
        // The multiples of 7 from 0 to 399 fail, which is 57 + 1 = 58 items, so 342 of the 400
        // succeed.
        if (i % 7 == 0)
            fs->failures[node->path()] = platform::RemovalFailure{platform::RemovalFailureKind::system, EACCES, {}};
        typed.push_back(std::make_shared<Item>(node));
        items.push_back(typed.back());
    }
    auto notifications = std::make_shared<foundation::SerialQueue>("model");
    RemoveListModelEnvironment env;
    env.fileSystem = fs;
    env.mountTable = std::make_shared<platform::FixedMountTable>(
        std::vector<platform::MountEntry>{platform::FixedMountTable::entry("/", "ext4")});
    env.notificationQueue = notifications;
    env.operationQueue = std::make_shared<foundation::OperationQueue>("removal", 4);
    env.clock = std::make_shared<foundation::SystemClock>();
    auto run = RemoveListModelImpl::create(items, env, RemoveMode::permanently);
    auto listener = std::make_shared<Done>();
    auto finished = listener->finished.get_future();
    // The listener is added before the start, so it can't miss the completion even if the workers
    // finish quickly. Using sync also keeps the locals captured by reference alive while the block
    // runs.
    notifications->sync([&] { run->listeners().add(listener); });
    notifications->sync([&] { EXPECT_TRUE(run->start()); });

    // Waits without a time limit, so a run that never completes shows up as a hanging test.
    const auto statistics = finished.get();
    EXPECT_EQ(statistics.successfullyRemovedItemsCount + statistics.failedToRemoveItemsCount, 400);
    EXPECT_EQ(statistics.failedToRemoveItemsCount, 58);
    EXPECT_EQ(fs->removed.size(), 342u);
    // The counters are plain ints written on this queue. Reading them here too avoids a data race
    // with the test thread.
    notifications->sync([&] {
        int removed = 0;
        for (const auto& item : typed)
            removed += item->removed;
        EXPECT_EQ(removed, 342);
    });
}

}  // namespace
}  // namespace tdl::removal
