/*
 * Checks that registering a start leaves one true entry per build string in the dictionary stored
 * under StartByBuild, using an in-memory settings store.
 */
#include "app/AppStartRecord.h"

#include "foundation/MemorySettingsStore.h"

#include <gtest/gtest.h>

using tdl::foundation::MemorySettingsStore;
using tdl::foundation::StoredDictionary;
using tdl::foundation::StoredValue;

namespace {

// Answers an empty dictionary both when the key is absent and when its value has another type, so
// comparisons need no null check.
StoredDictionary record(const MemorySettingsStore& defaults)
{
    const auto stored = defaults.objectForKey("StartByBuild");
    const auto* dictionary = stored ? std::get_if<StoredDictionary>(&stored->value) : nullptr;
    return dictionary ? *dictionary : StoredDictionary{};
}

TEST(AppStartRecord, OneEntryPerBuildAndAValueOfAnotherTypeIsReplaced)
{
    MemorySettingsStore defaults;
    defaults.setObject("StartByBuild", StoredValue("not a dictionary"));
    tdl::app::registerAppStart(defaults, "0.1.0");
    EXPECT_EQ(record(defaults), (StoredDictionary{{"0.1.0", StoredValue(true)}}));
    // Repeating 0.1.0 adds nothing, while 0.2.0 joins it.
    tdl::app::registerAppStart(defaults, "0.1.0");
    tdl::app::registerAppStart(defaults, "0.2.0");
    EXPECT_EQ(record(defaults), (StoredDictionary{{"0.1.0", StoredValue(true)}, {"0.2.0", StoredValue(true)}}));
}

}  // namespace
