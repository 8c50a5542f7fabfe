/*
 * Checks how FileSeparator chooses between a whole and a partial digest, and which key, if any, a
 * file gets. The fixture puts a FaultyReader between the separator and the disk, so tests can
 * count opens and make reads fail. PNG inputs are assembled byte by byte with chunk and png,
 * because the choice for a PNG depends on its first image data and not on its extension alone. The
 * remaining tests call calculateHashForItem with both values of its flag.
 */
#include "categories/duplicates/FileSeparator.h"

#include "DuplicatesTestSupport.h"
#include "platform/linux/OpenSslMd5Hasher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>

namespace tdl::categories {
namespace {

using testing::FaultyReader;
using testing::randomBytes;
using testing::ScannedFolder;

// Builds one PNG chunk: big-endian length, type, data and a four-byte checksum field, so n data
// bytes take n + 12 in total. A length of 300 is written as 00 00 01 2C. The checksum is fixed
// text and not computed, so the cases expecting true hold only while the walk does not verify it.
std::string chunk(std::string_view type, std::string_view data)
{
    std::string out;
    auto length = static_cast<std::uint32_t>(data.size());
    for (int shift : {24, 16, 8, 0})
        out.push_back(static_cast<char>((length >> shift) & 0xFF));
    out.append(type);
    out.append(data);
    out.append("CRC!");
    return out;
}

std::string png(std::string_view idatData, bool extraChunks = false)
{
    std::string out("\x89PNG\r\n\x1a\n", 8);
    out += chunk("IHDR", std::string(13, '\0'));
    // These chunks push IDAT further back, so the walk has to skip each one by its length to reach
    // the image data.
    if (extraChunks) {
        out += chunk("PLTE", std::string(300, '\x10'));
        out += chunk("tEXt", "Comment\0made by a test");
    }
    out += chunk("IDAT", idatData);
    out += chunk("IEND", "");
    return out;
}

class FileSeparatorTest : public ::testing::Test {
protected:
    // Shared with the separator, so settings a test makes here affect the separator's next open.
    // It must stay declared before the separator, whose initializer uses it.
    std::shared_ptr<FaultyReader> reader = std::make_shared<FaultyReader>();
    FileSeparator separator{reader, std::make_shared<platform::OpenSslMd5HasherFactory>()};
    ScannedFolder folder;
};

TEST_F(FileSeparatorTest, ExtensionDecidesTheWholeDigest)
{
    struct Case {
        const char* name;
        bool whole;
    };
    // Every file gets the same content, so only the name can change the answer. The list includes
    // upper case, a name with nothing before its dot and a name ending in a dot.
    for (const Case& c :
         {Case{"notes.TXT", true}, Case{"noextension", false}, Case{".editorconfig", true}, Case{"main.c++", true},
          Case{"film.mkv", false}, Case{"archive.tar.gz", false}, Case{"trailingdot.", false}, Case{"raw.NEF", true}}) {
        auto node = folder.file(c.name, "some content");
        EXPECT_EQ(separator.isNeedFullHashBuildForItem(*node), c.whole) << c.name;
    }
}

// Only a PNG whose first IDAT data starts with the zlib header of the fastest
// compression (78 01, then a byte with bits 0x60 clear) is read whole.
TEST_F(FileSeparatorTest, PngTest)
{
    struct Case {
        const char* name;
        std::string content;
        bool whole;
    };
    // Lengths are given explicitly because a plain C string would end at the \x00 byte. For the
    // third byte, 0x1f & 0x60 is 0 and passes, while 0x20 & 0x60 is not. The short case is cut to
    // 43 bytes: signature 8, IHDR 25, IDAT header 8 and two data bytes, so there is no third byte
    // to test.
    const Case cases[] = {
        {"fast.png", png(std::string("\x78\x01\x1f", 3) + "rest"), true},
        {"walked.png", png(std::string("\x78\x01\x00", 3), true), true},
        {"upper.PNG", png(std::string("\x78\x01\x00", 3)), true},
        {"flagbits.png", png(std::string("\x78\x01\x20", 3)), false},
        {"default.png", png(std::string("\x78\x9c\x00", 3)), false},
        {"shortidat.png", png(std::string("\x78\x01", 2)).substr(0, 8 + 25 + 8 + 2), false},
        {"notpng.png", "GIF89a and more bytes", false},
        {"noidat.png", std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", std::string(13, '\0')), false},
    };
    for (const Case& c : cases) {
        auto node = folder.file(c.name, c.content);
        EXPECT_EQ(separator.isNeedFullHashBuildForItem(*node), c.whole) << c.name;
    }
    EXPECT_FALSE(separator.isNeedFullCheckPNGAtPath(folder.dir().pathOf("missing.png")));
}

// A crafted PNG cannot make the test walk on: a PNG signature followed by
// 100 GiB of zeros (a sparse file) is not a chunk at all; a long run of
// well-formed chunks without image data ends after kMaxPngChunks; a chunk
// that runs past the end of the file ends the walk; a cancel ends it at once.
TEST_F(FileSeparatorTest, ThePngWalkIsBounded)
{
    const std::string signature("\x89PNG\r\n\x1a\n", 8);
    std::string zerosPath = folder.dir().sparseFile("zeros.png", std::int64_t{100} << 30);
    {
        // Mode r+b overwrites the first bytes in place; w would truncate the file and lose its 100
        // GiB length.
        std::FILE* out = std::fopen(zerosPath.c_str(), "r+b");
        ASSERT_TRUE(out);
        std::fwrite(signature.data(), 1, signature.size(), out);
        std::fclose(out);
    }
    // Uses node and not file, which would write new content over the sparse file.
    auto zeros = folder.node("zeros.png", std::int64_t{100} << 30);

    std::string manyChunks = signature;
    for (int i = 0; i < FileSeparator::kMaxPngChunks + 10; ++i)
        manyChunks += chunk("tEXt", "");
    // This image data would by itself call for a whole read, so the false result below shows that
    // the walk stopped before reaching it.
    manyChunks += chunk("IDAT", std::string("\x78\x01\x00", 3));
    auto many = folder.file("many.png", manyChunks);
    // The changed byte is the lowest of IHDR's length, 13 before and 127 after. Data starting at
    // offset 16 would then end at 143, in a file of 60 bytes.
    std::string pastEnd = png(std::string("\x78\x01\x00", 3));
    pastEnd[8 + 3] = 0x7F;  // IHDR claims 127 data bytes more than the file holds
    auto truncated = folder.file("pastend.png", pastEnd);

    for (const auto& node : {zeros, many, truncated}) {
        reader->reads = 0;
        EXPECT_FALSE(separator.isNeedFullHashBuildForItem(*node)) << node->name();
        EXPECT_LE(reader->reads.load(), FileSeparator::kMaxPngChunks + 2) << node->name();
    }

    auto fast = folder.file("fast.png", png(std::string("\x78\x01\x00", 3)));
    auto opened = reader->openRegularFile(fast->path());
    ASSERT_TRUE(opened.ok());
    std::atomic<bool> cancelled{false};
    // The true result with the flag clear shows that the false one after it comes from the cancel
    // alone.
    EXPECT_TRUE(FileSeparator::isNeedFullCheckPNG(*opened.value(), &cancelled));
    cancelled = true;
    EXPECT_FALSE(FileSeparator::isNeedFullCheckPNG(*opened.value(), &cancelled));
}

TEST_F(FileSeparatorTest, EmptyFilesAreKeyedByNameWithoutBeingOpened)
{
    auto one = folder.file("a/same name.bin", "");
    auto other = folder.file("b/same name.bin", "");
    auto third = folder.file("b/other.bin", "");
    // The two calls pass different flags on purpose: for an empty file the flag must not change
    // the key.
    auto keyOne = separator.calculateHashForItem(*one, false);
    auto keyOther = separator.calculateHashForItem(*other, true);
    ASSERT_TRUE(keyOne && keyOther);
    EXPECT_EQ(keyOne->value(), "same name.bin:#filename#");
    EXPECT_EQ(*keyOne, *keyOther);
    EXPECT_FALSE(*keyOne == *separator.calculateHashForItem(*third, false));
    EXPECT_EQ(reader->opens.load(), 0);
}

TEST_F(FileSeparatorTest, KindOfKeyFollowsSizeAndFlag)
{
    struct Case {
        std::int64_t size;
        bool fullHash;
        FileItemHashKind kind;
    };
    // The limit is 24576 bytes: one byte less gets a whole digest even without the flag, while
    // from 24576 on the flag decides.
    for (const Case& c :
         {Case{24575, false, FileItemHashKind::wholeContent}, Case{24576, false, FileItemHashKind::partialContent},
          Case{24576, true, FileItemHashKind::wholeContent}, Case{100000, false, FileItemHashKind::partialContent}}) {
        // The w or p suffix keeps the two files of 24576 bytes on separate paths.
        auto node = folder.file("f" + std::to_string(c.size) + (c.fullHash ? "w" : "p"),
                                randomBytes(static_cast<std::size_t>(c.size), 7));
        auto key = separator.calculateHashForItem(*node, c.fullHash);
        ASSERT_TRUE(key) << c.size;
        EXPECT_EQ(key->kind(), c.kind) << c.size;
        // An MD5 digest is 16 bytes, hence 32 hex digits, for a partial key as well.
        EXPECT_EQ(key->value().size(), 32U);
    }
}

TEST_F(FileSeparatorTest, NoKeyForFoldersUnreadableOrChangedFiles)
{
    auto* dir = folder.folder("dir");
    EXPECT_FALSE(separator.calculateHashForItem(*dir, true));
    // Recorded larger than it is now: changed since the scan.
    folder.dir().fileWithContent("changed.bin", "1234");
    auto changed = folder.node("changed.bin", 5);
    EXPECT_FALSE(separator.calculateHashForItem(*changed, true));
    auto gone = folder.node("gone.bin", 5);
    EXPECT_FALSE(separator.calculateHashForItem(*gone, true));
    // Both settings are read when the file is opened, so they must be in place before the hash
    // calls. At 30000 bytes the file is above the partial limit, so the two calls cover the whole
    // and the partial route, and neither may return a key from incomplete data.
    reader->failingSuffixes = {"broken.bin"};
    reader->failAfterBytes = 10;
    auto broken = folder.file("broken.bin", randomBytes(30000, 8));
    EXPECT_FALSE(separator.calculateHashForItem(*broken, true));
    EXPECT_FALSE(separator.calculateHashForItem(*broken, false));
}

}  // namespace
}  // namespace tdl::categories
