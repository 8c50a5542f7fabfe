/*
 * Checks a list of observers that it does not own, and a wrapper that refers weakly to one object.
 * Notifying walks the entries in the order they were added, skips released ones and drops them
 * afterwards; until then they still count. The tests log names to see who was told, and use hooks
 * that change the list or release observers in mid-pass. One long sequence repeats this with more
 * entries.
 */
#include "foundation/WeakObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using tdl::foundation::WeakObjects;
using tdl::foundation::WeakObjectWrapper;

namespace {

class Observer {
public:
    // Keeps a reference to the log, which must therefore outlive the observer. Here the log
    // belongs to the fixture and the observers to the test body, which ends first.
    Observer(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    virtual ~Observer() = default;
    // Logs the name before running the hook, so an observer whose hook releases it is still
    // recorded.
    void told()
    {
        m_log.push_back(m_name);
        if (onTold)
            onTold();
    }
    // Optional action run while the list is notifying; tests use it to change things in mid-pass.
    std::function<void()> onTold;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

class Other {
public:
    int value = 7;
};

struct WeakObjectsTest : ::testing::Test {
    std::shared_ptr<Observer> make(const std::string& name) { return std::make_shared<Observer>(name, log); }
    // Clears the log first, so the result holds the names from this one pass only. The pass also
    // drops released entries, so a count taken before and after can differ.
    std::vector<std::string> notify()
    {
        log.clear();
        list.forEach([](Observer& o) { o.told(); });
        return log;
    }

    std::vector<std::string> log;
    WeakObjects<Observer> list;
};

using Names = std::vector<std::string>;

TEST_F(WeakObjectsTest, EmptyListTellsNobodyAndRemoveChangesNothing)
{
    auto stranger = make("stranger");
    EXPECT_EQ(notify(), Names{});
    list.remove(stranger);
    EXPECT_EQ(list.count(), 0u);
}

TEST_F(WeakObjectsTest, ObserverAddedTwiceIsToldTwiceAndOneRemoveDropsBoth)
{
    auto a = make("a");
    auto b = make("b");
    list.add(a);
    list.add(b);
    list.add(a);
    EXPECT_EQ(notify(), (Names{"a", "b", "a"}));

    // Takes a plain pointer as well as a shared one. Every entry for that observer goes, so the
    // count falls from 3 to 1.
    list.remove(a.get());
    EXPECT_EQ(list.count(), 1u);
    EXPECT_EQ(notify(), Names{"b"});
}

TEST_F(WeakObjectsTest, AddOnceSkipsAnObserverAlreadyThereAndKeepsTheOrder)
{
    auto a = make("a");
    auto b = make("b");
    list.addOnce(a);
    list.addOnce(b);
    list.addOnce(a);
    EXPECT_EQ(list.count(), 2u);
    EXPECT_EQ(notify(), (Names{"a", "b"}));
    // A released entry is not the same observer as a new one.
    a.reset();
    auto c = make("c");
    list.addOnce(c);
    // The dead entry for "a" tells nobody, and "c" joins at the end, behind "b".
    EXPECT_EQ(notify(), (Names{"b", "c"}));
}

TEST_F(WeakObjectsTest, RemoveKeepsTheOrderOfOthersAndLeavesDeadEntries)
{
    auto a = make("a");
    auto b = make("b");
    auto c = make("c");
    auto gone = make("gone");
    list.add(a);
    list.add(gone);
    list.add(b);
    list.add(c);
    gone.reset();

    auto stranger = make("stranger");
    list.remove(stranger);
    // Three live entries and one released.
    EXPECT_EQ(list.count(), 4u);

    list.remove(b);
    EXPECT_EQ(list.count(), 3u) << "the dead entry is not touched by remove";
    EXPECT_EQ(notify(), (Names{"a", "c"}));
}

TEST_F(WeakObjectsTest, ReleasedObserversAreCountedUntilANotificationDropsThemAllAtOnce)
{
    auto a = make("a");
    auto b = make("b");
    auto c = make("c");
    list.add(a);
    list.add(b);
    list.add(c);
    a.reset();
    c.reset();
    // Counting does not look for released entries, so the number may be higher than that of the
    // observers alive.
    EXPECT_EQ(list.count(), 3u);

    EXPECT_EQ(notify(), Names{"b"});
    EXPECT_EQ(list.count(), 1u);
}

TEST_F(WeakObjectsTest, DeadEntriesStayWhenNobodyNotifies)
{
    {
        // The only owner ends with this block, leaving a dead entry behind.
        auto a = make("a");
        list.add(a);
    }
    EXPECT_EQ(list.count(), 1u);
    // An explicit prune is the owner's only other way to drop them.
    list.prune();
    EXPECT_EQ(list.count(), 0u);
}

TEST_F(WeakObjectsTest, ChangesDuringANotificationApplyToTheNextOne)
{
    auto a = make("a");
    auto b = make("b");
    auto late = make("late");
    list.add(a);
    list.add(b);
    // a adds a newcomer and removes b, which is still told in this pass.
    bool first = true;
    // Captures by reference, so the flag it clears is seen again when the second pass calls it.
    a->onTold = [&] {
        // The hook runs in both passes. Without this check the second pass would add "late" once
        // more.
        if (!first)
            return;
        first = false;
        list.add(late);
        list.remove(b);
    };
    // The pass keeps to the entries it began with: "late" is not told yet, and the removed "b"
    // still is.
    EXPECT_EQ(notify(), (Names{"a", "b"}));
    EXPECT_EQ(notify(), (Names{"a", "late"}));
}

TEST_F(WeakObjectsTest, ObserverReleasedByAnEarlierOneIsSkippedAndDropped)
{
    auto a = make("a");
    auto b = make("b");
    auto c = make("c");
    list.add(a);
    list.add(b);
    list.add(c);
    // "b" is alive when the pass starts and gone when its turn comes, so life has to be tested
    // entry by entry.
    a->onTold = [&] { b.reset(); };
    EXPECT_EQ(notify(), (Names{"a", "c"}));
    EXPECT_EQ(list.count(), 2u);
}

TEST_F(WeakObjectsTest, ObserverThatReleasesItselfSurvivesItsOwnCall)
{
    auto a = make("a");
    list.add(a);
    // The list holds the observer strongly for the length of its call.
    a->onTold = [&] { a.reset(); };
    // The running hook is itself a member of "a", so without the strong hold it would be destroyed
    // during its own call.
    EXPECT_EQ(notify(), Names{"a"});
    EXPECT_EQ(notify(), Names{});
    EXPECT_EQ(list.count(), 0u);
}

// The first entries are kept in the list itself and the rest elsewhere: the
// order, duplicates, removals and the dropping of released entries hold
// across the two, in either part and on both sides of their border.
TEST_F(WeakObjectsTest, OrderRemovalsAndReleasesHoldAcrossManyEntries)
{
    std::vector<std::shared_ptr<Observer>> o;
    for (const char* name : {"a", "b", "c", "d", "e", "f"})
        o.push_back(make(name));
    // The cases are steps on one list, each starting where the one before ended, so they cannot be
    // reordered or run alone.
    struct Case {
        const char* what;
        std::function<void()> change;
        Names told;
        std::size_t count;
    };
    const std::vector<Case> cases = {
        {"six entries, one twice",
         [&] {
             for (const auto& each : o)
                 list.add(each);
             // The second entry for "b" lies at the far end, so removing it later has to reach
             // both.
             list.add(o[1]);
         },
         {"a", "b", "c", "d", "e", "f", "b"},
         7},
        {"the first removed", [&] { list.remove(o[0]); }, {"b", "c", "d", "e", "f", "b"}, 6},
        {"one kept twice removed", [&] { list.remove(o[1]); }, {"c", "d", "e", "f"}, 4},
        {"one past the border released", [&] { o[4].reset(); }, {"c", "d", "f"}, 3},
        {"addOnce of one there, then of a new one",
         [&] {
             list.addOnce(o[5]);
             // "a" was removed from the list but is still alive in the vector, so it can be added
             // again and now comes last.
             list.addOnce(o[0]);
         },
         {"c", "d", "f", "a"},
         4},
        {"the two first released",
         [&] {
             o[2].reset();
             o[3].reset();
         },
         {"f", "a"},
         2},
        {"the rest removed",
         [&] {
             list.remove(o[5]);
             list.remove(o[0]);
         },
         {},
         0},
        {"added again after emptying", [&] { list.add(o[1]); }, {"b"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // Must come before the count, because notifying is what drops the entries released by the
        // step.
        EXPECT_EQ(notify(), c.told);
        EXPECT_EQ(list.count(), c.count);
    }
}

TEST(WeakObjectWrapperTest, ReadsNothingOnceTheObjectIsReleased)
{
    auto object = std::make_shared<Other>();
    // The wrapper's type does not name the object's class; the reader names it in getValue.
    WeakObjectWrapper wrapper(object);
    ASSERT_NE(wrapper.getValue<Other>(), nullptr);
    EXPECT_EQ(wrapper.getValue<Other>()->value, 7);
    EXPECT_TRUE(wrapper.isAlive());

    object.reset();
    EXPECT_EQ(wrapper.getValue<Other>(), nullptr);
    EXPECT_FALSE(wrapper.isAlive());
    // A wrapper made without an object reads like one whose object is gone.
    EXPECT_EQ(WeakObjectWrapper().getValue<Other>(), nullptr);
}

}  // namespace
