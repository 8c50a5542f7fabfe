/*
 * Covers two things read from stored property values: the texts and typed lookups that BundleInfo
 * offers over a plist dictionary, and the version mark that FreshChecker keeps in user defaults.
 * Dictionaries are assembled by a helper that can omit keys. The checker tests use an in-memory
 * store that also counts synchronizations. Tests that install a main bundle or standard defaults
 * remove them afterwards, since both are shared by the whole process.
 */
#include "foundation/BundleInfo.h"

#include "foundation/BrennixGeneral.h"
#include "foundation/FreshChecker.h"
#include "foundation/MemoryUserDefaults.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace tdl::foundation;

namespace {

using Text = std::optional<std::string>;

// Passing std::nullopt omits the key, so a test can tell a missing entry from one with an
// unsuitable type, such as a numeric build.
BundleInfo bundleWith(Text name, std::optional<PlistValue> release, std::optional<PlistValue> build)
{
    PlistDictionary info;
    if (name)
        info["CFBundleName"] = *name;
    if (release)
        info["CFBundleShortVersionString"] = *release;
    if (build)
        info["CFBundleVersion"] = *build;
    return BundleInfo(std::move(info));
}

TEST(BundleInfoTest, VersionTextsJoinReleaseBuildAndName)
{
    struct Case {
        const char* what;
        Text name;
        std::optional<PlistValue> release;
        std::optional<PlistValue> build;
        Text version;
        Text full;
    };
    // A text build that differs from the release goes in parentheses, as in "1.2 (345)"; an equal,
    // missing or numeric one is left out, giving "1.2". The full text needs a name, and falls back
    // to the bare name when there is no release.
    const Case cases[] = {
        {"release and build", "Tandrel", PlistValue("1.2"), PlistValue("345"), "1.2 (345)", "Tandrel v1.2 (345)"},
        {"build equal to release", "Tandrel", PlistValue("1.2"), PlistValue("1.2"), "1.2", "Tandrel v1.2"},
        {"no build", "Tandrel", PlistValue("1.2"), std::nullopt, "1.2", "Tandrel v1.2"},
        {"numeric build is no build", "Tandrel", PlistValue("1.2"), PlistValue(std::int64_t{345}), "1.2",
         "Tandrel v1.2"},
        {"no release", "Tandrel", std::nullopt, PlistValue("345"), std::nullopt, "Tandrel"},
        {"no name", std::nullopt, PlistValue("1.2"), PlistValue("345"), "1.2 (345)", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto bundle = bundleWith(c.name, c.release, c.build);
        EXPECT_EQ(bundle.appReleaseVersionWithBuildNumber(), c.version) << c.what;
        EXPECT_EQ(bundle.appNameWithReleaseAndBuildNumber(), c.full) << c.what;
    }
}

TEST(BundleInfoTest, PropertiesByNameAndType)
{
    const auto bundle = bundleWith("Tandrel", PlistValue("1.2"), PlistValue(std::int64_t{345}));
    // Asking with no name at all is allowed and finds nothing, just like an unknown key.
    EXPECT_EQ(bundle.bundlePropertyWithName(std::nullopt), std::nullopt);
    EXPECT_EQ(bundle.bundlePropertyWithName("missing"), std::nullopt);
    EXPECT_EQ(bundle.bundlePropertyWithName("CFBundleVersion"), PlistValue(std::int64_t{345}));
    // The number is there, as the check above shows, but it is not converted to text, so both
    // string lookups come back empty.
    EXPECT_EQ(bundle.bundleStringPropertyWithName("CFBundleVersion"), std::nullopt);
    EXPECT_EQ(bundle.appBuildVersion(), std::nullopt);

    EXPECT_EQ(BrennixGeneral::infoPlistValue<std::int64_t>(bundle, "CFBundleVersion"), 345);
    // The stored integer widens to 345.0 on request, whereas asking for a string gives nothing.
    EXPECT_EQ(BrennixGeneral::infoPlistValue<double>(bundle, "CFBundleVersion"), 345.0);
    EXPECT_EQ(BrennixGeneral::infoPlistValue<std::string>(bundle, "CFBundleVersion"), std::nullopt);
    EXPECT_EQ(BrennixGeneral::infoPlistValue<std::string>(bundle, "CFBundleName"), "Tandrel");
    EXPECT_EQ(BrennixGeneral::infoPlistValue<std::string>(bundle, "missing"), std::nullopt);
}

TEST(BundleInfoTest, MainBundleIsEmptyUntilInstalled)
{
    // Before anything is installed, mainBundle() still returns an object that can be dereferenced,
    // only without properties.
    EXPECT_EQ(BundleInfo::mainBundle()->appName(), std::nullopt);
    BundleInfo::setMainBundle(
        std::make_shared<const BundleInfo>(bundleWith("Tandrel", PlistValue("0.1.0"), std::nullopt)));
    EXPECT_EQ(BundleInfo::mainBundle()->appNameWithReleaseAndBuildNumber(), "Tandrel v0.1.0");
    // Installing null restores the empty bundle, so later tests do not see "Tandrel".
    BundleInfo::setMainBundle(nullptr);
    EXPECT_EQ(BundleInfo::mainBundle()->appName(), std::nullopt);
}

struct FreshCheckerTest : ::testing::Test {
    // Declared ahead of the checker, whose initializer uses it; swapping the two would pass an
    // unconstructed pointer.
    std::shared_ptr<MemoryUserDefaults> store = std::make_shared<MemoryUserDefaults>();
    FreshChecker checker{store, "whatsNew"};
};

TEST_F(FreshCheckerTest, MarkedVersionAndOlderAreNotFresh)
{
    // The smallest possible version is fresh too, which proves that the absence of a mark is
    // handled as its own case and not as a low number.
    EXPECT_TRUE(checker.isVersionFresh(std::numeric_limits<std::int64_t>::min()));
    EXPECT_TRUE(checker.isVersionFresh(1));

    checker.markVersionAsNotFresh(5);
    // One mark leads to exactly one synchronization.
    EXPECT_EQ(store->synchronizeCount(), 1);
    EXPECT_FALSE(checker.isVersionFresh(4));
    EXPECT_FALSE(checker.isVersionFresh(5));
    EXPECT_TRUE(checker.isVersionFresh(6));

    // A lower mark replaces a higher one.
    checker.markVersionAsNotFresh(3);
    EXPECT_TRUE(checker.isVersionFresh(4));
    EXPECT_TRUE(checker.isVersionFresh(5));
    EXPECT_FALSE(checker.isVersionFresh(3));
}

TEST_F(FreshCheckerTest, SomethingOtherThanANumberCountsAsNoMark)
{
    // If the text were parsed as 5, version 1 would no longer be fresh; the fractional 4.5 is
    // likewise ignored and not rounded.
    store->setObject("whatsNew", PlistValue("5"));
    EXPECT_TRUE(checker.isVersionFresh(1));
    store->setObject("whatsNew", PlistValue(4.5));
    EXPECT_TRUE(checker.isVersionFresh(1));
    // A new mark replaces the value of the wrong type, after which the comparison applies: 2 is
    // not above 2.
    checker.markVersionAsNotFresh(2);
    EXPECT_FALSE(checker.isVersionFresh(2));
}

TEST(FreshCheckerStandardTest, NoStoreMeansTheStandardDefaults)
{
    auto standard = std::make_shared<MemoryUserDefaults>();
    UserDefaults::setStandard(standard);
    FreshChecker(nullptr, "whatsNew").markVersionAsNotFresh(8);
    EXPECT_EQ(standard->objectForKey("whatsNew"), PlistValue(std::int64_t{8}));
    // The standard defaults are global, so they are cleared to keep this mark out of other tests.
    UserDefaults::setStandard(nullptr);
}

}  // namespace
