/*
 * Checks how AppInfo turns a property dictionary into version texts and typed values, and how
 * FreshChecker compares a version with the mark kept in a settings store. The bundle tests build
 * their dictionaries through one helper, while the checker tests share a fixture with a store that
 * counts synchronizations. The current AppInfo and the standard store are process-wide, so the
 * tests that replace them set them back to null at the end.
 */
#include "foundation/AppInfo.h"

#include "foundation/FreshChecker.h"
#include "foundation/MemorySettingsStore.h"
#include "foundation/SettingsAccess.h"
#include "support/CountingSettingsStore.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace tdl::foundation;

namespace {

using Text = std::optional<std::string>;

// An empty optional leaves its key out of the dictionary altogether, which is a different case
// from a key holding a value of the wrong type.
AppInfo bundleWith(Text name, std::optional<StoredValue> release, std::optional<StoredValue> build)
{
    StoredDictionary info;
    if (name)
        info["CFBundleName"] = *name;
    if (release)
        info["CFBundleShortVersionString"] = *release;
    if (build)
        info["CFBundleVersion"] = *build;
    return AppInfo(std::move(info));
}

TEST(AppInfoTest, VersionTextsJoinReleaseBuildAndName)
{
    struct Case {
        const char* what;
        Text name;
        std::optional<StoredValue> release;
        std::optional<StoredValue> build;
        Text version;
        Text full;
    };
    // The build is added in parentheses only if it is text and differs from the release: "1.2"
    // with "345" gives "1.2 (345)", but "1.2" with "1.2" stays "1.2". Without a release there is
    // no version and the full text is just the name; without a name there is no full text.
    const Case cases[] = {
        {"release and build", "Tandrel", StoredValue("1.2"), StoredValue("345"), "1.2 (345)", "Tandrel v1.2 (345)"},
        {"build equal to release", "Tandrel", StoredValue("1.2"), StoredValue("1.2"), "1.2", "Tandrel v1.2"},
        {"no build", "Tandrel", StoredValue("1.2"), std::nullopt, "1.2", "Tandrel v1.2"},
        {"numeric build is no build", "Tandrel", StoredValue("1.2"), StoredValue(std::int64_t{345}), "1.2",
         "Tandrel v1.2"},
        {"no release", "Tandrel", std::nullopt, StoredValue("345"), std::nullopt, "Tandrel"},
        {"no name", std::nullopt, StoredValue("1.2"), StoredValue("345"), "1.2 (345)", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto bundle = bundleWith(c.name, c.release, c.build);
        EXPECT_EQ(bundle.appReleaseVersionWithBuildNumber(), c.version) << c.what;
        EXPECT_EQ(bundle.appNameWithReleaseAndBuildNumber(), c.full) << c.what;
    }
}

TEST(AppInfoTest, PropertiesByNameAndType)
{
    const auto bundle = bundleWith("Tandrel", StoredValue("1.2"), StoredValue(std::int64_t{345}));
    EXPECT_EQ(bundle.bundlePropertyWithName(std::nullopt), std::nullopt);
    EXPECT_EQ(bundle.bundlePropertyWithName("missing"), std::nullopt);
    EXPECT_EQ(bundle.bundlePropertyWithName("CFBundleVersion"), StoredValue(std::int64_t{345}));
    // The string accessor does not format numbers, so the integer 345 reads as absent, and the
    // build version follows from that.
    EXPECT_EQ(bundle.bundleStringPropertyWithName("CFBundleVersion"), std::nullopt);
    EXPECT_EQ(bundle.appBuildVersion(), std::nullopt);

    EXPECT_EQ(SettingsAccess::infoValue<std::int64_t>(bundle, "CFBundleVersion"), 345);
    // An integer may be read as a double, but line by line the same value is refused as a string.
    EXPECT_EQ(SettingsAccess::infoValue<double>(bundle, "CFBundleVersion"), 345.0);
    EXPECT_EQ(SettingsAccess::infoValue<std::string>(bundle, "CFBundleVersion"), std::nullopt);
    EXPECT_EQ(SettingsAccess::infoValue<std::string>(bundle, "CFBundleName"), "Tandrel");
    EXPECT_EQ(SettingsAccess::infoValue<std::string>(bundle, "missing"), std::nullopt);
}

TEST(AppInfoTest, CurrentIsEmptyUntilInstalled)
{
    // current() is dereferenced with nothing installed, so it must yield an empty object and not
    // null. This holds only if no earlier test leaves one installed.
    EXPECT_EQ(AppInfo::current()->appName(), std::nullopt);
    AppInfo::setCurrent(std::make_shared<const AppInfo>(bundleWith("Tandrel", StoredValue("0.1.0"), std::nullopt)));
    EXPECT_EQ(AppInfo::current()->appNameWithReleaseAndBuildNumber(), "Tandrel v0.1.0");
    AppInfo::setCurrent(nullptr);
    EXPECT_EQ(AppInfo::current()->appName(), std::nullopt);
}

struct FreshCheckerTest : ::testing::Test {
    // The store must be declared before the checker, because members are initialized in
    // declaration order and the checker takes the store.
    std::shared_ptr<tdl::testsupport::CountingSettingsStore> store =
        std::make_shared<tdl::testsupport::CountingSettingsStore>();
    FreshChecker checker{store, "whatsNew"};
};

TEST_F(FreshCheckerTest, MarkedVersionAndOlderAreNotFresh)
{
    // With no mark even the smallest 64-bit value is fresh, so a missing mark cannot be replaced
    // by a very low default: that value would then equal the mark.
    EXPECT_TRUE(checker.isVersionFresh(std::numeric_limits<std::int64_t>::min()));
    EXPECT_TRUE(checker.isVersionFresh(1));

    checker.markVersionAsNotFresh(5);
    // Marking synchronizes the store once, without a separate call by the user of the checker.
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
    // Read as a number, "5" would make version 1 old, as would 4.5 below; only a stored integer is
    // taken as a mark.
    store->setObject("whatsNew", StoredValue("5"));
    EXPECT_TRUE(checker.isVersionFresh(1));
    store->setObject("whatsNew", StoredValue(4.5));
    EXPECT_TRUE(checker.isVersionFresh(1));
    // Marking overwrites the unusable 4.5 with the integer 2, so the checker works again.
    checker.markVersionAsNotFresh(2);
    EXPECT_FALSE(checker.isVersionFresh(2));
}

TEST(FreshCheckerStandardTest, NoStoreMeansTheStandardDefaults)
{
    auto standard = std::make_shared<MemorySettingsStore>();
    SettingsStore::setStandard(standard);
    // The temporary checker is given no store, so its mark has to land in the standard one
    // installed above.
    FreshChecker(nullptr, "whatsNew").markVersionAsNotFresh(8);
    EXPECT_EQ(standard->objectForKey("whatsNew"), StoredValue(std::int64_t{8}));
    SettingsStore::setStandard(nullptr);
}

}  // namespace
