/*
 * Follows a change through AppContentModelChangeCenter: a tracker announces its id, the center
 * records it and asks the performer for a delayed flush, the flush reads each changed id's
 * provider on the model queue, and one block on the main queue hands the contents to the
 * observers. In the fixture both queues are ManualExecutors that run when a test tells them to, so
 * the state can be checked between the stages. The thread tests at the end use real threads for
 * announcing, flushing and freeing.
 */
#include "model/changes/AppContentModelChangeCenter.h"

#include "foundation/ManualExecutor.h"
#include "foundation/SerialQueue.h"
#include "model/requests/CustomModelAction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace tdl::model {
namespace {

using namespace std::chrono_literals;
using foundation::ManualExecutor;
using Id = AppContentModelChangeCenter::Id;

// Counts how often the center asks for content. onRead runs after the count and before the value
// is returned, so a test can call back into the center from the middle of a read.
class CountingProvider final : public DisplayContentProvider {
public:
    std::any currentContent() override
    {
        ++reads;
        if (onRead)
            onRead();
        return value;
    }
    int value = 0;
    int reads = 0;
    std::function<void()> onRead;
};

// Keeps id and value of every delivery. The content must hold an int, as CountingProvider
// supplies; any other type makes any_cast throw. The entry is stored before onChange runs, so a
// hook already sees it.
class RecordingObserver final : public DisplayContentObserver {
public:
    void contentDidChange(Id id, const std::any& content) override
    {
        received.emplace_back(id.value, std::any_cast<int>(content));
        if (onChange)
            onChange();
    }
    std::vector<std::pair<std::int64_t, int>> received;
    std::function<void()> onChange;
};

// `count` new trackers of one provider and one observer, each announced once.
std::vector<AppContentModelChangeCenter::Tracker> announcedTrackers(
    AppContentModelChangeCenter& center, int count, const std::shared_ptr<DisplayContentProvider>& provider,
    const std::shared_ptr<DisplayContentObserver>& observer)
{
    // The announcements stay recorded until the caller flushes, so one flush afterwards covers all
    // `count` ids. The returned trackers carry the ids needed for later calls.
    std::vector<AppContentModelChangeCenter::Tracker> trackers;
    for (int i = 0; i < count; ++i) {
        trackers.push_back(center.makeTracker());
        trackers.back().registerContentProvider(provider);
        trackers.back().addContentObserver(observer);
        trackers.back().contentChanged();
    }
    return trackers;
}

// Stands in for the model: delayed flushes run on the model queue 0.1 s later.
class Performer final : public AppContentModelActionPerformer {
public:
    Performer(std::shared_ptr<ManualExecutor> modelQueue) : m_modelQueue(std::move(modelQueue)) {}
    void performAction(std::shared_ptr<AppContentModelAction> action) override
    {
        // Actions run at once on the calling thread, so a test can check their effect right after
        // performAction.
        ++actions;
        action->performBlock()();
    }
    void scheduleContentNotification() override
    {
        ++schedules;
        // The block holds its own copy of the center pointer, so a flush that is still waiting has
        // a live center when its time comes.
        m_modelQueue->asyncAfter(100ms, [center = center] { center->flushChangedContent(); });
    }
    std::shared_ptr<AppContentModelChangeCenter> center;
    int schedules = 0;
    int actions = 0;

private:
    std::shared_ptr<ManualExecutor> m_modelQueue;
};

// Both queues share one clock but are run separately: advancing the model queue runs the flush,
// while the block it submits stays pending on the main queue until that one is run. The clock is
// declared first because the queues are built from it, and the main queue before the center for
// the same reason.
struct ChangeCenterFixture : ::testing::Test {
    std::shared_ptr<foundation::FakeClock> clock = std::make_shared<foundation::FakeClock>();
    std::shared_ptr<ManualExecutor> mainQueue = std::make_shared<ManualExecutor>(clock);
    std::shared_ptr<ManualExecutor> modelQueue = std::make_shared<ManualExecutor>(clock);
    std::shared_ptr<AppContentModelChangeCenter> center = std::make_shared<AppContentModelChangeCenter>(mainQueue);
    std::shared_ptr<Performer> performer = std::make_shared<Performer>(modelQueue);

    void SetUp() override
    {
        // Center and performer refer to each other, so they can be joined only after both exist.
        performer->center = center;
        center->setActionPerformer(performer);
    }
};

TEST_F(ChangeCenterFixture, ManyChangesOfOneIdAreDeliveredOnceWithTheContentOfFlushTime)
{
    auto tracker = center->makeTracker();
    auto provider = std::make_shared<CountingProvider>();
    auto observer = std::make_shared<RecordingObserver>();
    tracker.registerContentProvider(provider);
    tracker.addContentObserver(observer);

    // A thousand announcements collapse into one recorded id and one request. The value is raised
    // once more afterwards without an announcement: the delivery must carry 4242, the content at
    // flush time, and not 1000, the content at the last announcement.
    for (int i = 1; i <= 1000; ++i) {
        provider->value = i;
        tracker.contentChanged();
    }
    provider->value = 4242;
    EXPECT_EQ(performer->schedules, 1);  // one outstanding delayed flush

    // The delay counts from the first change and is not extended by later ones. At 99 ms nothing
    // has been read; the next millisecond runs the flush.
    modelQueue->advanceBy(99ms);
    EXPECT_EQ(provider->reads, 0);
    modelQueue->advanceBy(1ms);  // exactly 0.1 s after the first change
    EXPECT_EQ(provider->reads, 1);
    EXPECT_TRUE(observer->received.empty()) << "observers are called only on the main queue";
    EXPECT_EQ(mainQueue->pendingCount(), 1u);

    provider->value = 7;  // changes after the flush do not alter the snapshot
    mainQueue->runUntilIdle();
    ASSERT_EQ(observer->received.size(), 1u);
    EXPECT_EQ(observer->received[0], std::make_pair(tracker.id().value, 4242));

    // The next change asks for a new delayed flush.
    tracker.contentChanged();
    EXPECT_EQ(performer->schedules, 2);
}

// Ids changed over and over, interleaved, are each read and delivered once
// per flush: ids close together and ids far apart (other trackers made
// between them).
TEST_F(ChangeCenterFixture, InterleavedRepeatedChangesDeliverEachIdOnce)
{
    // With a gap of 5000 the trackers made in between are thrown away but have used up their ids,
    // so neighbours here are 5001 apart. With a gap of 0 they are consecutive.
    for (const int gap : {0, 5000}) {
        SCOPED_TRACE(gap);
        std::vector<AppContentModelChangeCenter::Tracker> trackers;
        std::vector<std::shared_ptr<CountingProvider>> providers;
        std::vector<std::shared_ptr<RecordingObserver>> observers;
        for (int i = 0; i < 4; ++i) {
            for (int skipped = 0; skipped < gap; ++skipped)
                center->makeTracker();
            trackers.push_back(center->makeTracker());
            providers.push_back(std::make_shared<CountingProvider>());
            providers.back()->value = i;
            observers.push_back(std::make_shared<RecordingObserver>());
            trackers.back().registerContentProvider(providers.back());
            trackers.back().addContentObserver(observers.back());
        }
        // Each round announces trackers 0 and 3 twice and 1 and 2 once, mixed, so equal ids seldom
        // follow each other directly. After 600 announcements each provider must still be read
        // just once.
        for (int round = 0; round < 100; ++round)
            for (int i : {3, 0, 2, 0, 1, 3})
                trackers[i].contentChanged();
        center->flushChangedContent();
        mainQueue->runUntilIdle();
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(providers[i]->reads, 1) << i;
            ASSERT_EQ(observers[i]->received.size(), 1u) << i;
            EXPECT_EQ(observers[i]->received[0], std::make_pair(trackers[i].id().value, i));
        }
    }
}

TEST_F(ChangeCenterFixture, OneFlushDeliversEveryIdInOneMainQueueBlock)
{
    std::vector<std::shared_ptr<CountingProvider>> providers;
    std::vector<std::shared_ptr<RecordingObserver>> observers;
    std::vector<AppContentModelChangeCenter::Tracker> trackers;
    for (int i = 0; i < 5; ++i) {
        trackers.push_back(center->makeTracker());
        providers.push_back(std::make_shared<CountingProvider>());
        providers.back()->value = i * 10;
        observers.push_back(std::make_shared<RecordingObserver>());
        trackers.back().registerContentProvider(providers.back());
        trackers.back().addContentObserver(observers.back());
        trackers.back().contentChanged();
    }
    center->flushChangedContent();
    // Five changed ids become a single block, so the main queue is woken once per flush and not
    // once per id.
    EXPECT_EQ(mainQueue->pendingCount(), 1u);
    EXPECT_EQ(mainQueue->runUntilIdle(), 1u);
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(observers[i]->received.size(), 1u);
        EXPECT_EQ(observers[i]->received[0], std::make_pair(trackers[i].id().value, i * 10));
    }
    // The explicit flush also cleared the schedule: the pending delayed one finds nothing.
    modelQueue->advanceBy(1s);
    EXPECT_EQ(mainQueue->pendingCount(), 0u);
}

TEST_F(ChangeCenterFixture, ObserversAndProvidersAreHeldWeakly)
{
    auto tracker = center->makeTracker();
    auto provider = std::make_shared<CountingProvider>();
    auto kept = std::make_shared<RecordingObserver>();
    auto released = std::make_shared<RecordingObserver>();
    tracker.registerContentProvider(provider);
    tracker.addContentObserver(kept);
    tracker.addContentObserver(released);
    // The test holds the only strong pointer, so the weak one expires at reset() only if the
    // center took none of its own.
    std::weak_ptr<RecordingObserver> releasedWeak = released;
    released.reset();
    EXPECT_TRUE(releasedWeak.expired()) << "the center must not keep an observer alive";

    // The expired entry is still registered under this id and must not keep the live observer from
    // being told.
    tracker.contentChanged();
    center->flushChangedContent();
    mainQueue->runUntilIdle();
    EXPECT_EQ(kept->received.size(), 1u);

    std::weak_ptr<CountingProvider> providerWeak = provider;
    provider.reset();
    EXPECT_TRUE(providerWeak.expired());
    EXPECT_EQ(tracker.contentProvider(), nullptr);
}

TEST_F(ChangeCenterFixture, NothingIsSubmittedWithoutALiveProvider)
{
    center->flushChangedContent();  // nothing recorded
    EXPECT_EQ(mainQueue->pendingCount(), 0u);

    auto tracker = center->makeTracker();
    auto provider = std::make_shared<CountingProvider>();
    auto observer = std::make_shared<RecordingObserver>();
    tracker.registerContentProvider(provider);
    tracker.addContentObserver(observer);
    tracker.contentChanged();
    // The id is already recorded, but at flush time there is nothing to read. A flush that
    // collects no content must not submit an empty block.
    provider.reset();  // gone between the announcement and the flush
    center->flushChangedContent();
    EXPECT_EQ(mainQueue->pendingCount(), 0u);
    mainQueue->runUntilIdle();
    EXPECT_TRUE(observer->received.empty());
}

TEST_F(ChangeCenterFixture, ContentIsReadEvenWithoutObservers)
{
    auto tracker = center->makeTracker();
    auto provider = std::make_shared<CountingProvider>();
    tracker.registerContentProvider(provider);
    tracker.contentChanged();
    // The flush cannot skip an id for want of observers, because they are looked up when the block
    // runs and one may be added until then. So the content is read and a block submitted all the
    // same.
    center->flushChangedContent();
    EXPECT_EQ(provider->reads, 1);
    EXPECT_EQ(mainQueue->runUntilIdle(), 1u);  // delivered to nobody
}

TEST_F(ChangeCenterFixture, ObserversAreLookedUpAtDeliveryTimeInRegistrationOrder)
{
    auto tracker = center->makeTracker();
    auto provider = std::make_shared<CountingProvider>();
    tracker.registerContentProvider(provider);
    std::vector<int> order;
    auto first = std::make_shared<RecordingObserver>();
    auto twice = std::make_shared<RecordingObserver>();
    auto late = std::make_shared<RecordingObserver>();
    auto removed = std::make_shared<RecordingObserver>();
    first->onChange = [&] { order.push_back(1); };
    twice->onChange = [&] { order.push_back(2); };
    late->onChange = [&] { order.push_back(3); };
    tracker.addContentObserver(first);
    tracker.addContentObserver(twice);
    tracker.addContentObserver(twice);
    tracker.addContentObserver(removed);

    tracker.contentChanged();
    center->flushChangedContent();
    tracker.addContentObserver(late);              // after the flush, before the block runs
    tracker.removeContentObserver(removed.get());  // removed in between
    mainQueue->runUntilIdle();

    // An observer registered twice is told twice, the one added after the flush comes last, and
    // the removed one is missing although it was registered when the flush ran.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 2, 3}));
    EXPECT_TRUE(removed->received.empty());
}

// Inside one block each id's observers are those registered at its turn: one
// released by an earlier callback is skipped, one added for a later id is told.
TEST_F(ChangeCenterFixture, ACallbackThatReleasesOrAddsObserversShapesTheRestOfItsBlock)
{
    // The changes are announced before any observer is attached, which works because observers
    // matter only at delivery.
    std::vector<AppContentModelChangeCenter::Tracker> trackers;
    std::vector<std::shared_ptr<CountingProvider>> providers;
    for (int i = 0; i < 3; ++i) {
        trackers.push_back(center->makeTracker());
        providers.push_back(std::make_shared<CountingProvider>());
        trackers.back().registerContentProvider(providers.back());
        trackers.back().contentChanged();
    }
    auto first = std::make_shared<RecordingObserver>();
    auto released = std::make_shared<RecordingObserver>();
    auto added = std::make_shared<RecordingObserver>();
    trackers[0].addContentObserver(first);
    trackers[1].addContentObserver(released);
    // Runs while the first id is delivered. It drops the last strong pointer to the second id's
    // observer and gives the third id its first one, so the outcome relies on the ids being
    // delivered in the order they were announced.
    first->onChange = [&] {
        released.reset();
        trackers[2].addContentObserver(added);
    };
    center->flushChangedContent();
    mainQueue->runUntilIdle();
    EXPECT_EQ(first->received.size(), 1u);
    EXPECT_EQ(added->received, (std::vector<std::pair<std::int64_t, int>>{{trackers[2].id().value, 0}}));
}

// Observers are kept in pages of consecutive ids: ids far apart, several
// observers of one id, removals in any order and a page emptied and used again
// keep exactly the live entries.
TEST_F(ChangeCenterFixture, ObserversOfIdsFarApartAreKeptAndDroppedExactly)
{
    std::vector<AppContentModelChangeCenter::Tracker> trackers;
    for (int i = 0; i < 2000; ++i)
        trackers.push_back(center->makeTracker());
    // Neighbours around index 256 and wide gaps up to 1999 put entries both close together and far
    // apart.
    const std::vector<std::size_t> observed{0, 1, 255, 256, 257, 1000, 1999};
    auto provider = std::make_shared<CountingProvider>();
    std::vector<std::shared_ptr<RecordingObserver>> observers;
    for (std::size_t index : observed) {
        trackers[index].registerContentProvider(provider);
        observers.push_back(std::make_shared<RecordingObserver>());
        trackers[index].addContentObserver(observers.back());
    }
    auto second = std::make_shared<RecordingObserver>();
    trackers[256].addContentObserver(second);
    EXPECT_EQ(center->observedIdCount(), observed.size());

    // Tracker 256 had two observers and keeps `second`, so its id still counts. Trackers 1000 and
    // 1999 lose their only one, which takes the count from 7 to 5.
    trackers[256].removeContentObserver(observers[3].get());  // the first of two
    trackers[1000].removeContentObserver(observers[5].get());
    observers[6].reset();  // gone without removing itself
    // Null matches no observer, but the call still clears the expired entry that the reset above
    // left behind.
    trackers[1999].removeContentObserver(nullptr);
    EXPECT_EQ(center->observedIdCount(), observed.size() - 2);
    // The id had lost its last observer, so this registration has to build its entry anew.
    trackers[1000].addContentObserver(observers[5]);  // its page again

    for (std::size_t index : observed)
        trackers[index].contentChanged();
    center->flushChangedContent();
    mainQueue->runUntilIdle();
    // Position 3 was removed and is checked below; position 6 was released and its pointer is
    // null, so neither may be used here.
    for (std::size_t i : {0u, 1u, 2u, 4u, 5u})
        EXPECT_EQ(observers[i]->received.size(), 1u) << "observer of tracker " << observed[i];
    EXPECT_TRUE(observers[3]->received.empty());
    EXPECT_EQ(second->received.size(), 1u);
}

// A delivered block of many ids holds every row's content; the main thread
// does not free it: the next flush does, on the model queue, and one is asked.
TEST_F(ChangeCenterFixture, ABlockOfManyIdsIsFreedByAFlushOnTheModelQueue)
{
    // Each read returns another copy of the same shared pointer, so its use count tells how many
    // rows of content are still alive.
    struct SharedProvider final : DisplayContentProvider {
        std::shared_ptr<int> value = std::make_shared<int>(1);
        std::any currentContent() override { return value; }
    };
    auto provider = std::make_shared<SharedProvider>();
    struct Counting final : DisplayContentObserver {
        int told = 0;
        void contentDidChange(Id, const std::any&) override { ++told; }
    };
    auto counting = std::make_shared<Counting>();
    const auto trackers = announcedTrackers(*center, 1000, provider, counting);
    center->flushChangedContent();
    // Taken after the announcements, which have already asked for a flush themselves, so that the
    // request made by the delivery shows up as exactly one more.
    const int schedulesBefore = performer->schedules;
    mainQueue->runUntilIdle();
    EXPECT_EQ(counting->told, 1000);
    // 1000 rows and the provider's own pointer make 1001: the delivery has ended but no row has
    // been freed yet. Once the model queue has run, only the provider's pointer is left.
    EXPECT_EQ(provider->value.use_count(), 1001) << "kept for the model queue";
    EXPECT_EQ(performer->schedules, schedulesBefore + 1);
    modelQueue->advanceBy(100ms);
    EXPECT_EQ(provider->value.use_count(), 1);
    EXPECT_EQ(mainQueue->runUntilIdle(), 0u) << "the releasing flush delivers nothing";
}

// Work an observer defers runs once, when the block ends, after every
// observer of the block; work asked from inside it (also under a key whose
// work already ran) runs in the same end; outside a delivery nothing is kept.
TEST_F(ChangeCenterFixture, WorkDeferredInsideABlockRunsOnceAtItsEnd)
{
    std::vector<std::string> log;
    // Outside a delivery the call answers false and drops the work: "outside" must not turn up in
    // the log. A caller that gets false has to do the work itself if it needs it.
    EXPECT_FALSE(AppContentModelChangeCenter::deferUntilDeliveryEnds(&log, [&] { log.push_back("outside"); }));
    std::vector<AppContentModelChangeCenter::Tracker> trackers;
    auto provider = std::make_shared<CountingProvider>();
    auto observer = std::make_shared<RecordingObserver>();
    // Only the addresses of these two serve as keys; the values are not used.
    int keyA = 0;
    int keyB = 0;
    // Called three times in one block, each time with keyA, so "a" is logged once and after the
    // last "told". While it runs, its entry is already spent: the new work under keyA is accepted
    // and follows the work under keyB.
    observer->onChange = [&] {
        log.push_back("told");
        AppContentModelChangeCenter::deferUntilDeliveryEnds(&keyA, [&] {
            log.push_back("a");
            AppContentModelChangeCenter::deferUntilDeliveryEnds(&keyB, [&] { log.push_back("b"); });
            AppContentModelChangeCenter::deferUntilDeliveryEnds(&keyA, [&] { log.push_back("a again"); });
        });
    };
    trackers = announcedTrackers(*center, 3, provider, observer);
    center->flushChangedContent();
    mainQueue->runUntilIdle();
    EXPECT_EQ(log, (std::vector<std::string>{"told", "told", "told", "a", "b", "a again"}));
    EXPECT_FALSE(AppContentModelChangeCenter::deferUntilDeliveryEnds(&keyA, [] {}));
}

TEST_F(ChangeCenterFixture, RemovingTheLastObserverDropsTheIdsListAlsoFromADestructor)
{
    // The destructor runs when the last shared pointer is gone, and from then on locking a weak
    // pointer to the object gives null. The center therefore cannot find the entry by locking it
    // and comparing addresses; it has to drop expired entries as well.
    struct SelfRemoving final : DisplayContentObserver {
        AppContentModelChangeCenter::Tracker tracker;
        explicit SelfRemoving(AppContentModelChangeCenter::Tracker t) : tracker(std::move(t)) {}
        ~SelfRemoving() override { tracker.removeContentObserver(this); }
        void contentDidChange(Id, const std::any&) override {}
    };
    auto tracker = center->makeTracker();
    auto a = std::make_shared<RecordingObserver>();
    tracker.addContentObserver(a);
    EXPECT_EQ(center->observedIdCount(), 1u);
    // The count covers ids with at least one entry, so removing the last observer must drop the
    // whole list and not leave an empty one behind.
    tracker.removeContentObserver(a.get());
    EXPECT_EQ(center->observedIdCount(), 0u);
    tracker.removeContentObserver(a.get());  // no list: nothing happens

    auto self = std::make_shared<SelfRemoving>(tracker);
    tracker.addContentObserver(self);
    EXPECT_EQ(center->observedIdCount(), 1u);
    self.reset();
    EXPECT_EQ(center->observedIdCount(), 0u) << "an observer removing itself on release must not leave its entry";
}

TEST_F(ChangeCenterFixture, ProviderRegistrationReplacesAndUnregisterIsHarmless)
{
    auto tracker = center->makeTracker();
    auto first = std::make_shared<CountingProvider>();
    auto second = std::make_shared<CountingProvider>();
    tracker.unregisterContentProvider();  // none yet
    tracker.registerContentProvider(first);
    tracker.registerContentProvider(second);
    // A tracker's id has one provider: the second registration takes the place of the first
    // without an unregister in between.
    EXPECT_EQ(tracker.contentProvider<CountingProvider>(), second);
    tracker.unregisterContentProvider();
    EXPECT_EQ(tracker.contentProvider(), nullptr);

    // Returns an empty content and shares nothing with CountingProvider but the base class, so the
    // typed query has to check the real type before it converts.
    struct OtherProvider final : DisplayContentProvider {
        std::any currentContent() override { return {}; }
    };
    auto other = std::make_shared<OtherProvider>();
    tracker.registerContentProvider(other);
    EXPECT_EQ(tracker.contentProvider<CountingProvider>(), nullptr) << "a provider of another type reads as none";
}

TEST(ChangeCenterWithoutPerformerTest, ChangesWaitForAFlushAndActionsAreDropped)
{
    // No performer is set at first. A change is then recorded without anyone to schedule its
    // flush, so it waits for a flush made by hand, whereas an action is dropped on the spot.
    auto mainQueue = std::make_shared<ManualExecutor>();
    auto center = std::make_shared<AppContentModelChangeCenter>(mainQueue);
    auto tracker = center->makeTracker();
    EXPECT_EQ(tracker.id().value, 1);
    EXPECT_EQ(center->makeTracker().id().value, 2);

    auto provider = std::make_shared<CountingProvider>();
    tracker.registerContentProvider(provider);
    tracker.contentChanged();
    bool ran = false;
    tracker.performAction(std::make_shared<CustomModelAction>([&] { ran = true; }));
    EXPECT_FALSE(ran);

    center->flushChangedContent();
    EXPECT_EQ(provider->reads, 1) << "the change was still recorded";
    EXPECT_EQ(mainQueue->runUntilIdle(), 1u);

    auto modelQueue = std::make_shared<ManualExecutor>();
    auto performer = std::make_shared<Performer>(modelQueue);
    performer->center = center;
    center->setActionPerformer(performer);
    // The count of 1 afterwards shows that just this action ran: the one given before the
    // performer was set was not kept and replayed.
    tracker.performAction(std::make_shared<CustomModelAction>([&] { ran = true; }));
    EXPECT_TRUE(ran);
    EXPECT_EQ(performer->actions, 1);
}

TEST_F(ChangeCenterFixture, CallbacksMayReenterTheCenter)
{
    auto tracker = center->makeTracker();
    auto other = center->makeTracker();
    auto provider = std::make_shared<CountingProvider>();
    auto otherProvider = std::make_shared<CountingProvider>();
    tracker.registerContentProvider(provider);
    other.registerContentProvider(otherProvider);
    // The announcement arrives while the flush is still reading. The center must not hold a lock
    // across currentContent() that contentChanged() needs, or this call would never return.
    provider->onRead = [&] { other.contentChanged(); };  // announces from inside currentContent
    auto observer = std::make_shared<RecordingObserver>();
    auto added = std::make_shared<RecordingObserver>();
    // The observer removes itself from the list being delivered and changes another id's list in
    // the same callback, so the delivery must not walk a list that such calls can invalidate.
    observer->onChange = [&] {
        tracker.removeContentObserver(observer.get());
        other.addContentObserver(added);
        other.contentChanged();
    };
    tracker.addContentObserver(observer);

    tracker.contentChanged();
    center->flushChangedContent();
    mainQueue->runUntilIdle();
    EXPECT_EQ(observer->received.size(), 1u);
    // The other id was announced twice, from the read and from the callback. Both end in this
    // second flush as a single delivery, and its observer is the one still registered at the end.
    center->flushChangedContent();
    mainQueue->runUntilIdle();
    EXPECT_EQ(added->received.size(), 1u);
    EXPECT_EQ(center->observedIdCount(), 1u);
}

TEST_F(ChangeCenterFixture, NotifyObserversNowBypassesTheRecordedChanges)
{
    auto tracker = center->makeTracker();
    auto provider = std::make_shared<CountingProvider>();
    auto observer = std::make_shared<RecordingObserver>();
    provider->value = 5;
    tracker.registerContentProvider(provider);
    tracker.addContentObserver(observer);
    // Nothing is recorded, so no delayed flush is asked for and the performer's counter stays at
    // 0. The main queue is run before the check in case the delivery goes through it.
    tracker.notifyObserversNow();
    mainQueue->runUntilIdle();
    ASSERT_EQ(observer->received.size(), 1u);
    EXPECT_EQ(performer->schedules, 0);
}

TEST(ChangeCenterThreadTest, IdsAreConsecutiveAndUniqueFromManyThreads)
{
    auto center = std::make_shared<AppContentModelChangeCenter>(std::make_shared<ManualExecutor>());
    constexpr int threads = 8;
    constexpr int perThread = 500;
    // Sized before the threads start. Each thread appends to its own inner vector, so the test
    // needs no lock around the ids.
    std::vector<std::vector<std::int64_t>> ids(threads);
    {
        // The jthreads join at the end of this scope, so the ids are complete before they are read
        // below.
        std::vector<std::jthread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([&, t] {
                for (int i = 0; i < perThread; ++i)
                    ids[t].push_back(center->makeTracker().id().value);
            });
    }
    std::set<std::int64_t> all;
    for (const auto& list : ids)
        all.insert(list.begin(), list.end());
    // 4000 different ids with smallest 1 and largest 4000 leave no room for a gap or a duplicate.
    ASSERT_EQ(all.size(), std::size_t{threads * perThread});
    EXPECT_EQ(*all.begin(), 1);
    EXPECT_EQ(*all.rbegin(), threads * perThread);
}

TEST(ChangeCenterThreadTest, ChangesFromManyThreadsWhileTheModelQueueFlushes)
{
    auto mainQueue = std::make_shared<ManualExecutor>();
    auto center = std::make_shared<AppContentModelChangeCenter>(mainQueue);
    auto modelQueue = std::make_shared<ManualExecutor>();
    auto performer = std::make_shared<Performer>(modelQueue);
    performer->center = center;
    center->setActionPerformer(performer);

    constexpr int count = 16;
    std::vector<AppContentModelChangeCenter::Tracker> trackers;
    std::vector<std::shared_ptr<CountingProvider>> providers;
    auto observer = std::make_shared<RecordingObserver>();
    for (int i = 0; i < count; ++i) {
        trackers.push_back(center->makeTracker());
        providers.push_back(std::make_shared<CountingProvider>());
        trackers.back().registerContentProvider(providers.back());
        trackers.back().addContentObserver(observer);
    }
    // The flusher thread below plays the model queue: modelQueue itself is never advanced, so the
    // flushes the performer schedules on it do not run.
    std::atomic<bool> done{false};
    {
        std::vector<std::jthread> workers;
        for (int t = 0; t < 4; ++t)
            workers.emplace_back([&, t] {
                // The threads start at trackers 0, 7, 14 and 5 and go round all 16, so the same id
                // is often announced by several threads while a flush is taking the recorded ones.
                for (int i = 0; i < 2000; ++i)
                    trackers[(t * 7 + i) % count].contentChanged();
            });
        std::jthread flusher([&] {
            while (!done.load())
                center->flushChangedContent();
        });
        // The announcers are joined before done is set, so the flusher keeps running as long as
        // changes can come in. The end of the scope then joins the flusher.
        workers.clear();  // joins the announcers
        done.store(true);
    }
    // Picks up what was announced after the flusher's last pass. The flusher has ended by now, so
    // two flushes do not overlap.
    center->flushChangedContent();
    mainQueue->runUntilIdle();
    // How many times an id is delivered depends on the timing of the threads, so only the set of
    // ids is compared.
    std::set<std::int64_t> delivered;
    for (const auto& [id, value] : observer->received)
        delivered.insert(id);
    EXPECT_EQ(delivered.size(), std::size_t{count}) << "every announced id reaches its observer";
}

// A large block read on the model queue and delivered on the main thread is
// freed back on the model queue, every row's content there.
TEST(ChangeCenterThreadTest, ALargeBlockIsFreedOnTheModelQueueThatReadIt)
{
    // The log of freed contents. It has a lock because a destructor could run on either thread.
    struct Freed {
        std::mutex lock;
        std::vector<std::thread::id> threads;
    };
    // Writes down the thread that destroys it. It shares ownership of the log, so the log is still
    // there when the last probe goes.
    struct Probe {
        explicit Probe(std::shared_ptr<Freed> owner) : freed(std::move(owner)) {}
        std::shared_ptr<Freed> freed;
        ~Probe()
        {
            std::lock_guard guard(freed->lock);
            freed->threads.push_back(std::this_thread::get_id());
        }
    };
    // Makes a new probe for each read, so a flush of 1000 ids gives 1000 probes, each held by its
    // own row.
    struct ProbeProvider final : DisplayContentProvider {
        std::shared_ptr<Freed> freed;
        std::any currentContent() override { return std::make_shared<const Probe>(freed); }
    };
    // Puts the flush on a real serial queue without a delay. The queued block holds the center
    // weakly, so it does nothing if the center is gone by then.
    struct QueuePerformer final : AppContentModelActionPerformer {
        std::shared_ptr<foundation::SerialQueue> queue;
        std::weak_ptr<AppContentModelChangeCenter> center;
        void performAction(std::shared_ptr<AppContentModelAction>) override {}
        void scheduleContentNotification() override
        {
            queue->async([center = center] {
                if (auto strong = center.lock())
                    strong->flushChangedContent();
            });
        }
    };
    auto mainQueue = std::make_shared<ManualExecutor>();
    auto center = std::make_shared<AppContentModelChangeCenter>(mainQueue);
    auto modelQueue = std::make_shared<foundation::SerialQueue>("test.model");
    auto performer = std::make_shared<QueuePerformer>();
    performer->queue = modelQueue;
    performer->center = center;
    center->setActionPerformer(performer);
    auto freed = std::make_shared<Freed>();
    auto provider = std::make_shared<ProbeProvider>();
    provider->freed = freed;
    struct Counting final : DisplayContentObserver {
        int told = 0;
        void contentDidChange(Id, const std::any& content) override
        {
            // The pointer form of any_cast gives null for another type instead of throwing, and it
            // makes no copy that could put off the release of a probe.
            told += std::any_cast<std::shared_ptr<const Probe>>(&content) ? 1 : 0;
        }
    };
    auto observer = std::make_shared<Counting>();
    constexpr int count = 1000;
    std::vector<AppContentModelChangeCenter::Tracker> trackers;
    std::thread::id modelThread;
    // Announcing and flushing happen inside one block of the serial queue. Flushes asked for by
    // the announcements have to wait until it ends, so the explicit flush reads all 1000 ids, on
    // the thread noted here.
    modelQueue->sync([&] {
        modelThread = std::this_thread::get_id();
        trackers = announcedTrackers(*center, count, provider, observer);
        center->flushChangedContent();
    });
    mainQueue->runUntilIdle();
    EXPECT_EQ(observer->told, count);
    // An empty block as a barrier: the queue runs its blocks in order, so when this returns the
    // releasing flush queued before it is done.
    modelQueue->sync([] {});  // the flush the delivery asked for has run
    std::lock_guard guard(freed->lock);
    // Comes before the thread check, because that one would also pass on an empty log if no probe
    // had been freed.
    ASSERT_EQ(freed->threads.size(), std::size_t{count});
    EXPECT_TRUE(std::all_of(freed->threads.begin(), freed->threads.end(),
                            [&](std::thread::id id) { return id == modelThread; }));
}

}  // namespace
}  // namespace tdl::model
