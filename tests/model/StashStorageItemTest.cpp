/*
 * Drives a settings item that keeps applied values under its own store key and staged edits under
 * that key plus "_changes". A staged edit shows at once to a reader passing false as the second
 * argument of value(), while one passing true sees the applied value until applyChanges() moves
 * the edit over. The tests compare the item's answers with the raw dictionaries in the store,
 * which is all that one item hands on to the next.
 */
#include "model/settings/StashStorageItem.h"

#include "foundation/MemorySettingsStore.h"
#include "support/CountingSettingsStore.h"

#include <gtest/gtest.h>

using tdl::foundation::MemorySettingsStore;
using tdl::foundation::StoredArray;
using tdl::foundation::StoredDictionary;
using tdl::foundation::StoredValue;
using Item = tdl::model::StashStorageItem<std::string, bool>;

namespace {

StoredValue dictionary(std::initializer_list<std::pair<const std::string, StoredValue>> entries)
{
    return StoredValue(StoredDictionary(entries));
}

}  // namespace

TEST(StashStorageItemTest, StagingApplyingAndRemovingAreStored)
{
    auto defaults = std::make_shared<tdl::testsupport::CountingSettingsStore>();
    Item item("categoryScanKey", true, defaults);
    EXPECT_EQ(item.parameterChangesKey(), "categoryScanKey_changes");
    // Nothing stored: the default, and loading wrote nothing.
    EXPECT_TRUE(item.value("k", false));
    EXPECT_TRUE(item.value("k", true));
    EXPECT_TRUE(defaults->allKeys().empty());

    // False differs from the item's default of true, so the reads below tell a stored value from
    // the default.
    item.setValue(false, "k");
    EXPECT_FALSE(item.value("k", false));
    EXPECT_TRUE(item.value("k", true));
    EXPECT_TRUE(item.hasChanges());
    EXPECT_EQ(defaults->objectForKey("categoryScanKey_changes"), dictionary({{"k", StoredValue(false)}}));
    EXPECT_FALSE(defaults->objectForKey("categoryScanKey"));

    item.applyChanges();
    EXPECT_FALSE(item.value("k", true));
    EXPECT_FALSE(item.hasChanges());
    EXPECT_EQ(defaults->objectForKey("categoryScanKey"), dictionary({{"k", StoredValue(false)}}));
    // Applying empties the staged dictionary but leaves its key in the store.
    EXPECT_EQ(defaults->objectForKey("categoryScanKey_changes"), dictionary({}));

    item.setValue(true, "other");
    item.discardChanges();
    EXPECT_TRUE(item.changes().empty());
    EXPECT_EQ(defaults->objectForKey("categoryScanKey_changes"), dictionary({}));

    // Here "k" is applied as false and staged as true, so removeAll() has both dictionaries to
    // empty.
    item.setValue(true, "k");
    item.removeAll();
    EXPECT_TRUE(item.value("k", false));
    EXPECT_EQ(defaults->objectForKey("categoryScanKey"), dictionary({}));
    EXPECT_EQ(defaults->objectForKey("categoryScanKey_changes"), dictionary({}));
    // Plain writes: the store is not synchronised.
    EXPECT_EQ(defaults->synchronizeCount(), 0);
}

TEST(StashStorageItemTest, StagedEditSurvivesARestart)
{
    auto defaults = std::make_shared<MemorySettingsStore>();
    {
        Item item("categoryScanKey", true, defaults);
        item.setValue(false, "downloadsKey");
    }
    // The first item was destroyed without applying, so its edit must come back from the shared
    // store still staged.
    Item again("categoryScanKey", true, defaults);
    EXPECT_FALSE(again.value("downloadsKey", false));
    EXPECT_TRUE(again.value("downloadsKey", true));
    again.applyChanges();
    Item third("categoryScanKey", true, defaults);
    EXPECT_FALSE(third.value("downloadsKey", true));
}

TEST(StashStorageItemTest, WronglyTypedStoredValuesReadAsEmpty)
{
    const StoredValue stored[] = {
        StoredValue(StoredArray{StoredValue(true)}), StoredValue("text"),
        dictionary({{"a", StoredValue(false)}, {"b", StoredValue("no")}}),  // one value of another type
    };
    for (const auto& value : stored) {
        auto defaults = std::make_shared<MemorySettingsStore>();
        defaults->setObject("categoryScanKey", value);
        defaults->setObject("categoryScanKey_changes", value);
        Item item("categoryScanKey", true, defaults);
        // In the third case "a" holds a proper false, yet the wrongly typed "b" voids the whole
        // dictionary and value() falls back to true.
        EXPECT_TRUE(item.dict().empty());
        EXPECT_TRUE(item.changes().empty());
        EXPECT_TRUE(item.value("a", false));
        // Overwritten at the next write.
        item.setValue(false, "a");
        EXPECT_EQ(defaults->objectForKey("categoryScanKey_changes"), dictionary({{"a", StoredValue(false)}}));
    }
}
