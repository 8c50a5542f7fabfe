/*
 * Checks that a key's identity is its kind together with its text, and how the key of an empty
 * file is spelled.
 */
#include "categories/duplicates/FileItemHash.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace tdl::categories {
namespace {

TEST(FileItemHashTest, EqualOnlyForTheSameKindAndText)
{
    const std::string digest = "900150983cd24fb0d6963f7d28e17f72";
    StringFileItemHash whole(FileItemHashKind::wholeContent, digest);
    StringFileItemHash sameWhole(FileItemHashKind::wholeContent, digest);
    StringFileItemHash partial(FileItemHashKind::partialContent, digest);
    StringFileItemHash named(FileItemHashKind::emptyFileName, digest);

    EXPECT_EQ(whole, sameWhole);
    EXPECT_EQ(whole.hash(), sameWhole.hash());
    // A window digest never stands for a whole file, whatever its text.
    EXPECT_FALSE(whole == partial);
    EXPECT_FALSE(whole == named);
    EXPECT_FALSE(partial == named);

    // Equal keys must also hash equally to collapse here: the two whole-content keys become one,
    // leaving three.
    std::unordered_set<FileItemHash> keys{whole, sameWhole, partial, named};
    EXPECT_EQ(keys.size(), 3U);
}

TEST(FileItemHashTest, EmptyFileKeyIsTheNameWithItsSuffix)
{
    // The space and the line break must survive unchanged, since the name goes into the key
    // verbatim.
    auto key = StringFileItemHash::emptyFileKey("a b\n.txt");
    EXPECT_EQ(key.value(), "a b\n.txt:#filename#");
    EXPECT_EQ(key.kind(), FileItemHashKind::emptyFileName);
    EXPECT_EQ(key, StringFileItemHash::emptyFileKey("a b\n.txt"));
}

}  // namespace
}  // namespace tdl::categories
