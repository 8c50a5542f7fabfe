/*
 * Puts list proxies under concurrent use and checks that lists and rows agree once everything has
 * stopped. In both tests writer threads change proxies, a flusher thread reads the announced
 * contents until `done` is set, and the main thread runs the manual queue and reads the nodes.
 * After the threads are joined, a last flush delivers what remains before the final checks.
 */
#include "DisplayListsTestWorld.h"

#include "displaylists/items/FileItemDisplayImpl.h"
#include "displaylists/proxies/DisplayItemsStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace tdl::displaylists {
namespace {

using namespace testing;

// Several threads change proxies (items, filter, order, selection, the
// process-wide hold) while one thread plays the model queue's flushes and the
// main thread builds and reads the structures. Run under ThreadSanitizer.
TEST(DisplayListModelProxyThreadTest, ChangesFromSeveralThreadsWhileStructuresAreReadOnTheMainThread)
{
    ListsWorld world;
    std::vector<std::shared_ptr<DisplayListModelProxy>> proxies;
    std::vector<std::shared_ptr<DisplayListItem>> nodes;
    for (int p = 0; p < 3; ++p) {
        proxies.push_back(DisplayListModelProxy::create(world.center->makeTracker(), false, world.environment));
        nodes.push_back(proxies.back()->makeDisplayListItem());
    }
    constexpr int kRounds = 300;
    std::atomic<bool> done{false};
    std::vector<std::thread> writers;
    for (int w = 0; w < 3; ++w) {
        // `w` is captured by value because the loop goes on changing it while the thread runs; the
        // rest is captured by reference and outlives the joins.
        writers.emplace_back([&, w] {
            std::vector<std::shared_ptr<FakeFile>> mine;
            for (int i = 0; i < kRounds; ++i) {
                auto& proxy = *proxies[static_cast<std::size_t>((i + w) % 3)];
                auto file = world.file("w" + std::to_string(w) + "-" + std::to_string(i), i);
                mine.push_back(file);
                proxy.addItem(file);
                // Each file name starts with "w", so neither text hides an item: the switch forces
                // filter work on the proxy without changing which items belong in the list.
                if (i % 7 == 0)
                    proxy.setFilteringString(i % 14 == 0 ? "w" : "");
                if (i % 11 == 0)
                    proxy.setComparator(byName());
                if (i % 5 == 0 && i >= 3) {
                    // The item added three rounds ago went into this same proxy.
                    proxy.removeItems({mine[static_cast<std::size_t>(i - 3)]});
                    proxy.removeItem(*mine[static_cast<std::size_t>(i)]);
                    // mine.back() is the item just removed, so the id selected here is one the
                    // proxy no longer lists.
                    proxy.selectItemWithId(mine.back()->id());
                }
                if (i % 13 == 0)
                    DisplayListModelProxy::holdRefreshes();
                if (i % 13 == 6)
                    DisplayListModelProxy::releaseRefreshes();
                proxy.visibleCount();
            }
        });
    }
    std::thread flusher([&] {
        while (!done)
            world.center->flushChangedContent();
    });
    std::size_t rowsSeen = 0;
    for (int i = 0; i < kRounds; ++i) {
        world.mainQueue->runUntilIdle();
        for (auto& node : nodes) {
            const std::size_t count = node->numberOfChildren(nullptr);
            for (std::size_t r = 0; r < count; ++r)
                if (auto row = std::dynamic_pointer_cast<FileItemDisplayImpl>(
                        node->child(static_cast<std::ptrdiff_t>(r), nullptr)))
                    rowsSeen += row->url().empty() ? 0 : 1;
        }
    }
    for (auto& writer : writers)
        writer.join();
    done = true;
    flusher.join();
    // Round 299 is 13 times 23, so each writer's loop ends just after a hold, with no release
    // following it. This release comes after the joins, when no writer can set another hold.
    DisplayListModelProxy::releaseRefreshes();
    world.flush();

    std::size_t total = 0;
    for (std::size_t p = 0; p < proxies.size(); ++p) {
        proxies[p]->setFilteringString("");
        total += proxies[p]->visibleCount();
        world.flush();
        EXPECT_EQ(nodes[p]->numberOfChildren(nullptr), proxies[p]->visibleCount());
    }
    // Each writer removed two of every five items.
    EXPECT_GT(total, 0u);
    EXPECT_LT(total, 3u * kRounds);
    (void)rowsSeen;
}

TEST(DisplayListModelProxyThreadTest, PagesClosedWhileTheirStructuresAreBuiltLeaveNoRowBehind)
{
    // The flusher builds structures for the nodes it sees alive while the
    // main thread makes, reads and drops nodes (pages opened and closed).
    ListsWorld world;
    auto proxy = DisplayListModelProxy::create(world.center->makeTracker(), false, world.environment);
    proxy->setDivider(model::SectionsDividerKind::size);
    std::vector<std::shared_ptr<FakeFile>> files;
    for (int i = 0; i < 200; ++i)
        files.push_back(world.file("f" + std::to_string(i), 1000 * i));
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int round = 0; !done; ++round) {
            auto& file = files[static_cast<std::size_t>(round % 200)];
            // Rounds 0 to 199 add the files and rounds 200 to 399 remove the same ones; round 400
            // starts over, so files come back as newly added items.
            if (round % 400 < 200)
                proxy->addItem(file);
            else
                proxy->removeItem(*file);
            if (round % 50 == 0)
                proxy->setFilteringString(round % 100 == 0 ? "1" : "");
        }
    });
    std::thread flusher([&] {
        while (!done)
            world.center->flushChangedContent();
    });
    for (int page = 0; page < 200; ++page) {
        auto node = proxy->makeDisplayListItem();
        world.mainQueue->runUntilIdle();
        std::vector<ChildEntry> sections;
        node->appendChildren(nullptr, sections);
        for (const auto& section : sections)
            node->numberOfChildren(section.item.get());
        // Odd pages run the queue once more while the node is alive; even pages drop the node with
        // whatever the flusher has queued since still waiting.
        if (page % 2)
            world.mainQueue->runUntilIdle();
    }
    done = true;
    writer.join();
    flusher.join();
    world.flush();
    EXPECT_EQ(proxy->snapshot()->store->liveCount(), 0u);
}

}  // namespace
}  // namespace tdl::displaylists
