/*
 * Checks the verdicts of a tree built from include and exclude rules. Each rule path becomes a
 * chain of nodes, and a node without a rule of its own takes the value of its parent. A lookup
 * first finds the checker for the folder, then asks it about one name, where the extension test
 * can still exclude what the rules include. Below the last known node, a single value checker
 * answers for the whole subtree.
 */
#include "filetree/exclusion/ExcludeTreeFactory.h"

#include "support/SimpleTextService.h"

#include <gtest/gtest.h>

using namespace tdl::filetree;

namespace {

constexpr std::int64_t kIncluded = 0;
constexpr std::int64_t kExcluded = 1;
constexpr std::int64_t kNotSet = 2;

// Holds a bare pointer, so a path passed through c_str() has to outlive the call to build().
struct Rule {
    const char* path;
    bool exclude;
};

// Names are normalised by the text service the tree is built with.
std::shared_ptr<ExcludeTreeCheckerByRootNode> build(std::vector<Rule> rules, NameExtensionChecker extensions = nullptr)
{
    static const auto text = std::make_shared<const tdl::testsupport::SimpleTextService>();
    return ExcludeTreeFactory::generateWithCreation(
        [&](ExcludeTreeFactory& factory) {
            // Rules are applied in the order of the list, which matters when two of them name the
            // same path.
            for (const auto& r : rules)
                r.exclude ? factory.excludeURL(r.path) : factory.includeURL(r.path);
        },
        extensions ? extensions : [](std::string_view) { return true; }, text);
}

// The verdict for the last component of `path`, asked from its folder's checker.
std::int64_t verdict(const std::shared_ptr<ExcludeTreeCheckerByRootNode>& root, const std::string& path)
{
    auto slash = path.rfind('/');
    std::string folder = slash == 0 ? "/" : path.substr(0, slash);
    return root->subCheckerByURL(folder)->checkName(path.substr(slash + 1));
}

}  // namespace

TEST(ExcludeTreeFactoryTest, VerdictsOfTheTree)
{
    // The rules are nested on purpose: an exclude at "/", an include at "/home/me", an exclude at
    // its Library, and an include at Library/Keep. The closest rule above a path gives its
    // verdict.
    auto root = build({{"/", true},
                       {"/home/me", false},
                       {"/home/me/Library", true},
                       {"/home/me/Pictures/Photos Library.photoslibrary", true},
                       {"/home/me/Library/Keep", false}});
    struct Case {
        const char* path;
        std::int64_t expected;
    } cases[] = {
        {"/etc", kExcluded},                     // outside the root: excluded by "/"
        {"/home/me/Documents", kIncluded},       // inside the included root
        {"/home/me/Library", kExcluded},         // a closer rule
        {"/home/me/Library/Caches", kExcluded},  // below it, not in the tree
        {"/home/me/Library/Keep", kIncluded},    // an include deeper still
        {"/home/me/Library/Keep/x", kIncluded},
        {"/home/me/Pictures", kIncluded},  // made only on the way: takes the parent's value
        {"/home/me/Pictures/Photos Library.photoslibrary", kExcluded},
        {"/home/me/Pictures/holiday.jpg", kIncluded},
        {"/home/mE/Documents", kExcluded},  // case matters
    };
    for (const auto& c : cases)
        EXPECT_EQ(verdict(root, c.path), c.expected) << c.path;

    auto below = root->subCheckerByURL("/home/me/Library/Caches");
    auto* value = dynamic_cast<ExcludeTreeCheckerWithValue*>(below.get());
    ASSERT_NE(value, nullptr) << "below the tree a value checker serves the subtree";
    EXPECT_EQ(value->value(), UnionRelationship::excluded);
    // Going deeper returns the same object, so a lookup at any depth below the tree needs no new
    // nodes.
    EXPECT_EQ(value->subCheckerByName("deeper").get(), value);
}

TEST(ExcludeTreeFactoryTest, OrderOfRulesRelativePathsAndEmptyTrees)
{
    // The later of two rules for one path replaces the earlier, whichever kind it is.
    EXPECT_EQ(verdict(build({{"/a/b", true}, {"/a/b", false}}), "/a/b"), kIncluded);
    EXPECT_EQ(verdict(build({{"/a/b", false}, {"/a/b", true}}), "/a/b"), kExcluded);

    auto relative = build({{"a/b", true}});
    EXPECT_TRUE(relative->node().subNodes().empty()) << "a relative path adds nothing";
    // A path that does not start at "/" leads nowhere, and the lookup answers with the root
    // checker itself, not with null.
    EXPECT_EQ(relative->subCheckerByURL("a/b").get(), relative.get());
    EXPECT_EQ(relative->subCheckerByURL("").get(), relative.get());
    EXPECT_EQ(verdict(build({}), "/x"), kNotSet) << "no rule: kept";
}

TEST(ExcludeTreeFactoryTest, ExtensionTestExcludesEvenInsideIncludedFolders)
{
    // The test returns true for names that may pass. A false makes the verdict excluded, whatever
    // the rule for the folder says.
    auto root = build({{"/home/me", false}}, [](std::string_view name) { return !name.ends_with(".plist"); });
    EXPECT_EQ(verdict(root, "/home/me/Info.plist"), kExcluded);
    EXPECT_EQ(verdict(root, "/home/me/notes.txt"), kIncluded);
    EXPECT_EQ(verdict(root, "/elsewhere/a.plist"), kExcluded);
    // No node exists for this folder, yet the extension test still applies there.
    EXPECT_EQ(root->subCheckerByURL("/elsewhere/deep")->checkName("x.plist"), kExcluded);
}

TEST(ExcludeTreeFactoryTest, CanonicallyEquivalentNamesAreTheSameNode)
{
    // The two spellings differ as bytes, c3 a9 against 65 cc 81, so a plain byte comparison would
    // treat them as two folders.
    const std::string composed = "/home/Caf\xc3\xa9";     // e with acute, one code point
    const std::string decomposed = "/home/Cafe\xcc\x81";  // e + combining acute
    auto root = build({{composed.c_str(), true}});
    EXPECT_EQ(verdict(root, decomposed), kExcluded);
    EXPECT_EQ(verdict(root, composed), kExcluded);
    // The folder asked for lies below the node, so the match has to hold on the way down as well
    // as for the last name.
    EXPECT_EQ(root->subCheckerByURL(decomposed + "/x")->checkName("y"), kExcluded);
    EXPECT_EQ(verdict(root, "/home/CAF\xc3\x89"), kNotSet) << "still case-sensitive";
    // Names that are not UTF-8 are kept as bytes and still found.
    auto odd = build({{"/home/bad\xff", true}});
    EXPECT_EQ(verdict(odd, "/home/bad\xff"), kExcluded);
}
