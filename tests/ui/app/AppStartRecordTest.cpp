#include "app/AppStartRecord.h"

#include "foundation/MemoryUserDefaults.h"

#include <gtest/gtest.h>

using tdl::foundation::MemoryUserDefaults;
using tdl::foundation::PlistDictionary;
using tdl::foundation::PlistValue;

namespace {

PlistDictionary record(const MemoryUserDefaults& defaults)
{
    const auto stored = defaults.objectForKey("StartByBuild");
    const auto* dictionary = stored ? std::get_if<PlistDictionary>(&stored->value) : nullptr;
    return dictionary ? *dictionary : PlistDictionary{};
}

TEST(AppStartRecord, OneEntryPerBuildAndAValueOfAnotherTypeIsReplaced)
{
    MemoryUserDefaults defaults;
    defaults.setObject("StartByBuild", PlistValue("not a dictionary"));
    tdl::app::registerAppStart(defaults, "0.1.0");
    EXPECT_EQ(record(defaults), (PlistDictionary{{"0.1.0", PlistValue(true)}}));
    tdl::app::registerAppStart(defaults, "0.1.0");
    tdl::app::registerAppStart(defaults, "0.2.0");
    EXPECT_EQ(record(defaults), (PlistDictionary{{"0.1.0", PlistValue(true)}, {"0.2.0", PlistValue(true)}}));
}

}  // namespace
