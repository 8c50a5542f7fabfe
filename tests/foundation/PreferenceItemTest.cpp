/*
 * Checks settings from the stored object up to the cached item. Conversions between stored kinds
 * succeed only when no information is lost; typed access adds a default and synchronises each
 * write. A preference item caches what it reads, asks its delegate before a change, writes to the
 * standard store and then tells its listeners. The fixtures install a counting store as that
 * shared standard, so tests can look behind an item or change the store without its knowledge.
 */
#include "foundation/PreferenceItem.h"

#include "support/CountingSettingsStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace tdl::foundation;

namespace {

// Installs a fresh in-memory standard store for each test.
struct StandardStoreTest : ::testing::Test {
    // The test framework builds a new fixture for each test, so stored keys and the synchronise
    // count start from nothing.
    void SetUp() override
    {
        store = std::make_shared<tdl::testsupport::CountingSettingsStore>();
        SettingsStore::setStandard(store);
    }
    // The standard store is shared by the whole process, so it is taken out again to keep later
    // tests from writing into this one.
    void TearDown() override { SettingsStore::setStandard(nullptr); }

    // Kept here as well as in the standard place, so that a test can read or change it without
    // going through an item.
    std::shared_ptr<tdl::testsupport::CountingSettingsStore> store;
};

// ---- exact conversions of stored objects ----

template <typename T> struct ConversionCase {
    const char* what;
    StoredValue stored;
    // No value means that the conversion must refuse the stored object.
    std::optional<T> expected;
};

// Callers have to name T, because it cannot be deduced from a braced list.
template <typename T> void checkConversions(const std::vector<ConversionCase<T>>& cases)
{
    for (const auto& c : cases)
        EXPECT_EQ(StoredValueConversion<T>::fromStored(c.stored), c.expected) << c.what;
}

constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
// One more than the largest 64-bit integer. A double holds this power of two exactly, but not the
// integer just below it.
const double kTwoTo63 = 9223372036854775808.0;
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

TEST(StoredValueConversionTest, NumberReadsAsBoolOnlyWhenZeroOrOne)
{
    // The value decides, not the kind: 1.0 reads as true, but 2 and 0.5 are refused and not taken
    // as true for being non-zero.
    checkConversions<bool>({
        {"bool", StoredValue(true), true},
        {"integer 0", StoredValue(std::int64_t{0}), false},
        {"integer 1", StoredValue(std::int64_t{1}), true},
        {"integer 2", StoredValue(std::int64_t{2}), std::nullopt},
        {"integer -1", StoredValue(std::int64_t{-1}), std::nullopt},
        {"double 1", StoredValue(1.0), true},
        {"double 0.5", StoredValue(0.5), std::nullopt},
        {"string", StoredValue("1"), std::nullopt},
        {"date", StoredValue(StoredDate{}), std::nullopt},
    });
}

TEST(StoredValueConversionTest, NumberReadsAsIntegerOnlyWhenWholeAndInRange)
{
    // The range is lopsided: -2^63 is a valid integer and 2^63 is not. In C++ a cast of a double
    // outside the range is undefined, so the range must be tested before converting.
    checkConversions<std::int64_t>({
        {"integer", StoredValue(std::int64_t{-42}), -42},
        {"bool", StoredValue(true), 1},
        {"whole double", StoredValue(3.0), 3},
        {"negative zero", StoredValue(-0.0), 0},
        {"fraction", StoredValue(3.5), std::nullopt},
        {"-2^63 fits", StoredValue(-kTwoTo63), kInt64Min},
        {"2^63 does not", StoredValue(kTwoTo63), std::nullopt},
        {"1e19", StoredValue(1e19), std::nullopt},
        {"NaN", StoredValue(kNaN), std::nullopt},
        {"infinity", StoredValue(-kInf), std::nullopt},
        {"string", StoredValue("5"), std::nullopt},
        {"data", StoredValue(StoredData{5}), std::nullopt},
    });
}

TEST(StoredValueConversionTest, NumberReadsAsDoubleOnlyWhenTheDoubleHoldsItExactly)
{
    // A double has 53 significant bits. 2^53 fits, but 2^53 + 1 would round to a neighbour. The
    // largest integer, 2^63 - 1, would become 2^63, which no longer fits when converted back.
    checkConversions<double>({
        {"double", StoredValue(2.5), 2.5},
        {"small integer", StoredValue(std::int64_t{3}), 3.0},
        {"2^53", StoredValue(std::int64_t{1} << 53), 9007199254740992.0},
        {"2^53 + 1", StoredValue((std::int64_t{1} << 53) + 1), std::nullopt},
        {"int64 max rounds to 2^63", StoredValue(kInt64Max), std::nullopt},
        {"int64 min is -2^63", StoredValue(kInt64Min), -kTwoTo63},
        {"bool", StoredValue(false), 0.0},
        {"string", StoredValue("2.5"), std::nullopt},
    });
}

TEST(StoredValueConversionTest, StringsAndDatesReadOnlyFromTheirOwnKind)
{
    checkConversions<std::string>({
        {"string", StoredValue("x"), std::string("x")},
        {"integer", StoredValue(std::int64_t{1}), std::nullopt},
        {"data", StoredValue(StoredData{'x'}), std::nullopt},
    });
    // The same number of seconds is offered below as a date and as an integer, so only the kind
    // can make the difference.
    const StoredDate when{std::chrono::seconds(1700000000)};
    checkConversions<StoredDate>({
        {"date", StoredValue(when), when},
        {"integer", StoredValue(std::int64_t{1700000000}), std::nullopt},
        {"string", StoredValue("2023-11-14"), std::nullopt},
    });
}

// ---- typed access to the standard store ----

using SettingsAccessTest = StandardStoreTest;

TEST_F(SettingsAccessTest, TypedAccessConvertsExactlyAndSynchronisesEveryWrite)
{
    // Without a default the absent key gives an empty optional; with one, as in the next line, it
    // gives the default.
    EXPECT_EQ(SettingsAccess::settingsStoreValue<std::int64_t>("k"), std::nullopt);
    EXPECT_EQ(SettingsAccess::settingsStoreValue<std::int64_t>("k", 9), 9);

    EXPECT_TRUE(SettingsAccess::setSettingsStoreValue(std::string("text"), "k"));
    EXPECT_EQ(store->synchronizeCount(), 1);
    EXPECT_EQ(SettingsAccess::settingsStoreValue<std::int64_t>("k", 9), 9) << "a string never reads as a number";
    EXPECT_EQ(SettingsAccess::settingsStoreValue<std::string>("k"), "text");

    EXPECT_TRUE(SettingsAccess::removeSettingsStoreValue("k"));
    // A removal is a write too, so the count goes from 1 to 2.
    EXPECT_EQ(store->synchronizeCount(), 2);
    EXPECT_EQ(store->objectForKey("k"), std::nullopt);
}

// ---- preference items ----

template <typename T> class RecordingListener final : public PreferenceItemListener<T> {
public:
    // Reads the item from inside the call, which shows whether cache and store were already
    // updated when the listener was told.
    void valueChanged(PreferenceItem<T>& item) override
    {
        changes.push_back(item.value());
        storedAtChange.push_back(item.storedValue());
    }
    void saveRefused(PreferenceItem<T>&) override { ++refusals; }

    std::vector<T> changes;  // what the item read when telling
    // Optional because after a reset the key is gone and the stored value is empty, while the item
    // itself reads its default.
    std::vector<std::optional<T>> storedAtChange;
    int refusals = 0;
};

// A delegate with a preset answer. It counts the questions, so a test can tell a refused change
// from one that never got as far as asking.
class Gate final : public PreferenceItemDelegate<std::int64_t> {
public:
    bool shouldSave(PreferenceItem<std::int64_t>&) override
    {
        ++asked;
        return allow;
    }
    bool allow = true;
    int asked = 0;
};

struct PreferenceItemTest : StandardStoreTest {
    void SetUp() override
    {
        // The base installs the store first; only then is the listener attached to the item.
        StandardStoreTest::SetUp();
        item.listeners().add(listener);
    }

    // Built with the fixture, before SetUp installs the store. The tests still find its writes
    // there, so an item must look up the standard store when used and not when made.
    PreferenceItem<std::int64_t> item{34816, "minDuplicateFilesSizeKey"};
    // The fixture has to own the listener, since the item's list does not keep it alive.
    std::shared_ptr<RecordingListener<std::int64_t>> listener = std::make_shared<RecordingListener<std::int64_t>>();
};

TEST_F(PreferenceItemTest, FreshItemReadsItsDefaultWithoutWriting)
{
    EXPECT_EQ(item.value(), 34816);
    EXPECT_EQ(store->objectForKey(item.key()), std::nullopt);
    // Falling back to the default is only a read, so nothing may be written or synchronised.
    EXPECT_EQ(store->synchronizeCount(), 0);

    // The default is now cached: a value stored behind the item's back is not seen.
    store->setObject(item.key(), StoredValue(std::int64_t{0}));
    EXPECT_EQ(item.value(), 34816);
}

TEST_F(PreferenceItemTest, WritingTheCurrentValueStoresNothingAndTellsNobody)
{
    // Equal to the default that the item reads, so there is no change to store.
    item.setValue(34816);
    EXPECT_EQ(store->objectForKey(item.key()), std::nullopt) << "the key stays absent";
    EXPECT_EQ(store->synchronizeCount(), 0);
    EXPECT_TRUE(listener->changes.empty());

    item.setValue(0);
    // Compared with the cached 0 from the line before, so this second write stops early and the
    // count stays 1.
    item.setValue(0);
    EXPECT_EQ(store->synchronizeCount(), 1);
    EXPECT_EQ(listener->changes, std::vector<std::int64_t>{0});
}

TEST_F(PreferenceItemTest, WritingADifferentValueStoresSynchronisesCachesAndTellsEachLiveListener)
{
    auto second = std::make_shared<RecordingListener<std::int64_t>>();
    auto released = std::make_shared<RecordingListener<std::int64_t>>();
    item.listeners().add(second);
    item.listeners().add(released);
    // Released after being added, so a dead entry waits in the list when the notification starts.
    released.reset();

    item.setValue(0);
    EXPECT_EQ(store->objectForKey(item.key()), StoredValue(std::int64_t{0}));
    EXPECT_EQ(store->synchronizeCount(), 1);
    // The listener already reads the new value from the cache and the store.
    EXPECT_EQ(listener->changes, std::vector<std::int64_t>{0});
    EXPECT_EQ(listener->storedAtChange, std::vector<std::optional<std::int64_t>>{0});
    // Exactly one call for each listener and each change.
    EXPECT_EQ(second->changes.size(), 1u);
    // Three were added; the notification dropped the released one.
    EXPECT_EQ(item.listeners().count(), 2u);

    store->setObject(item.key(), StoredValue(std::int64_t{5}));
    EXPECT_EQ(item.value(), 0) << "cached until a reset";
}

TEST_F(PreferenceItemTest, ResetAlwaysRemovesTheKeyAndTellsListeners)
{
    // Never written: the removal is a no-op for the store but still synchronises and tells.
    item.resetToDefault();
    // Counted even though there was no key to remove.
    EXPECT_EQ(store->synchronizeCount(), 1);
    EXPECT_EQ(listener->changes, std::vector<std::int64_t>{34816});

    item.setValue(7);
    item.resetToDefault();
    EXPECT_EQ(store->objectForKey(item.key()), std::nullopt);
    // The stored value and the value differ here: the first is empty, the second falls back to the
    // default.
    EXPECT_EQ(item.storedValue(), std::nullopt);
    EXPECT_EQ(item.value(), 34816);
    // One entry for each step: the first reset tells 34816, the write tells 7 and the second reset
    // tells 34816 again.
    EXPECT_EQ(listener->changes, (std::vector<std::int64_t>{34816, 7, 34816}));
}

TEST_F(PreferenceItemTest, ResetLetsTheItemSeeTheStoreAgain)
{
    // Without the listener, which would read (and so cache) the default when told.
    item.listeners().remove(listener);
    // Fills the cache with the default first, so 1024 can show up below only if the reset empties
    // it.
    EXPECT_EQ(item.value(), 34816);
    item.resetToDefault();
    store->setObject(item.key(), StoredValue(std::int64_t{1024}));
    EXPECT_EQ(item.value(), 1024);
}

TEST_F(PreferenceItemTest, RefusingDelegateKeepsStoreAndCacheAndTellsSaveRefused)
{
    auto gate = std::make_shared<Gate>();
    gate->allow = false;
    item.setDelegate(gate);
    item.setValue(0);
    // A reset passes the delegate just as a write does, which makes two questions and two
    // refusals.
    item.resetToDefault();

    EXPECT_EQ(gate->asked, 2);
    EXPECT_EQ(listener->refusals, 2);
    EXPECT_TRUE(listener->changes.empty());
    // The refusal comes before the store is touched, so there is neither a key nor a synchronise.
    EXPECT_EQ(store->objectForKey(item.key()), std::nullopt);
    EXPECT_EQ(store->synchronizeCount(), 0);
    EXPECT_EQ(item.value(), 34816);

    // Writing the current value does not even ask.
    item.setValue(34816);
    // Still 2: the comparison with the current value comes before the question.
    EXPECT_EQ(gate->asked, 2);
}

TEST_F(PreferenceItemTest, ReleasedDelegateCountsAsNone)
{
    auto gate = std::make_shared<Gate>();
    gate->allow = false;
    item.setDelegate(gate);
    // The item does not own its delegate. The gate is gone after this, and its refusal with it.
    gate.reset();
    EXPECT_EQ(item.delegate(), nullptr);

    item.setValue(0);
    EXPECT_EQ(listener->refusals, 0);
    EXPECT_EQ(item.storedValue(), 0);
}

TEST_F(PreferenceItemTest, StoredObjectOfAnotherKindReadsAsDefaultAndStaysUntilWritten)
{
    store->setObject(item.key(), StoredValue("many"));
    // Its default of 1 differs from the fixture item's 34816, so the value read shows whose
    // default was used.
    PreferenceItem<std::int64_t> fresh(1, item.key());
    EXPECT_EQ(fresh.value(), 1);
    // The key exists, but its text does not convert to an integer, so the item treats it as
    // absent.
    EXPECT_EQ(fresh.storedValue(), std::nullopt);
    // Reading does not clear or replace the object that failed to convert.
    EXPECT_EQ(store->objectForKey(item.key()), StoredValue("many"));

    // A new item for the same key reads what an earlier one stored.
    fresh.setValue(2);
    PreferenceItem<std::int64_t> later(1, item.key());
    // Its own default is 1, so the 2 must come from the store.
    EXPECT_EQ(later.value(), 2);
}

// One observer of items of two value types.
class PanelState final : public PreferenceItemListener<bool>, public PreferenceItemListener<double> {
public:
    // The overloads differ only in the item's type, which is how one object can serve both
    // listener interfaces.
    void valueChanged(PreferenceItem<bool>& item) override { told.push_back(item.key()); }
    void saveRefused(PreferenceItem<bool>&) override {}
    void valueChanged(PreferenceItem<double>& item) override { told.push_back(item.key()); }
    void saveRefused(PreferenceItem<double>&) override {}
    std::vector<std::string> told;
};

TEST_F(StandardStoreTest, OneObserverWatchesItemsOfDifferentTypes)
{
    PreferenceItem<bool> expanded(true, "isMenuExpandedKey");
    PreferenceItem<double> ratio(0.5, "ratioPrefrenceItemSingle");
    auto state = std::make_shared<PanelState>();
    // The same shared pointer converts to a different listener base in each of the two lists.
    expanded.listeners().add(state);
    ratio.listeners().add(state);

    expanded.setValue(false);
    ratio.setValue(0.25);
    EXPECT_EQ(state->told, (std::vector<std::string>{"isMenuExpandedKey", "ratioPrefrenceItemSingle"}));
    EXPECT_EQ(store->objectForKey("isMenuExpandedKey"), StoredValue(false));
    EXPECT_EQ(store->objectForKey("ratioPrefrenceItemSingle"), StoredValue(0.25));
}

TEST_F(StandardStoreTest, StringAndDateItemsRoundTripThroughTheStore)
{
    // Has a part below one second, so a store that kept whole seconds or milliseconds would fail
    // the comparison.
    const StoredDate when{std::chrono::nanoseconds(1700000000123456789)};
    {
        // Both items end with this block. The reads below use new items with empty caches, so the
        // values must come through the store.
        PreferenceItem<std::string> name("", "viewMode");
        PreferenceItem<StoredDate> date(StoredDate{}, "lastRun");
        name.setValue("outline");
        date.setValue(when);
    }
    EXPECT_EQ(PreferenceItem<std::string>("", "viewMode").value(), "outline");
    EXPECT_EQ(PreferenceItem<StoredDate>(StoredDate{}, "lastRun").value(), when);
}

}  // namespace
