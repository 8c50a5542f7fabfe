#include "categories/duplicates/ContentDigests.h"

#include "DuplicatesTestSupport.h"
#include "platform/linux/OpenSslMd5Hasher.h"
#include "platform/linux/PosixFileContentReader.h"

#include <gtest/gtest.h>

#include <atomic>

namespace tdl::categories {
namespace {

using testing::FaultyReader;
using testing::randomBytes;
using testsupport::TempDir;

DigestWorkspace makeWorkspace(std::size_t bufferSize = kWholeDigestReadSize)
{
    return DigestWorkspace(std::make_unique<platform::OpenSslMd5Hasher>(), bufferSize);
}

std::string md5Of(std::string_view bytes)
{
    platform::OpenSslMd5Hasher hasher;
    hasher.update(std::as_bytes(std::span(bytes.data(), bytes.size())));
    return platform::md5HexString(hasher.finish());
}

TEST(ContentDigestsTest, WindowsOfThePartialDigest)
{
    struct Case {
        std::int64_t size;
        std::vector<ContentWindow> windows;
    };
    const Case cases[] = {
        {0, {}},
        {24575, {}},  // under the threshold: read whole
        {24576, {{0, 8192}, {16384, 8192}, {8192, 8192}}},
        // D = 91808 -> 90112, H = 45904 -> 45056; the end window runs to the end.
        {100000, {{0, 8192}, {90112, 9888}, {45056, 8192}}},
        {1'000'000'000, {{0, 8192}, {999'989'248, 10752}, {499'994'624, 8192}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(partialDigestWindows(c.size, kHashPartBlockLength, kPartialHashThreshold), c.windows) << c.size;
}

TEST(ContentDigestsTest, PartialDigestIsTheMd5OfItsWindowsOnly)
{
    TempDir dir;
    std::string content = randomBytes(100000, 1);
    std::string path = dir.fileWithContent("big.bin", content);
    std::string changedOutside = content;
    changedOutside[20000] ^= 0x01;  // between the start and the middle window
    std::string changedPath = dir.fileWithContent("other.bin", changedOutside);

    platform::PosixFileContentReader reader;
    auto workspace = makeWorkspace();
    auto file = reader.openRegularFile(path);
    auto changed = reader.openRegularFile(changedPath);
    ASSERT_TRUE(file.ok() && changed.ok());
    auto digest = md5HashOfFileParts(*file.value(), 100000, kPartialHashThreshold, kHashPartBlockLength, workspace);
    ASSERT_TRUE(digest);
    EXPECT_EQ(*digest, md5Of(content.substr(0, 8192) + content.substr(90112) + content.substr(45056, 8192)));
    // The windows cannot tell these apart: the reason it is only a filter.
    EXPECT_EQ(digest,
              md5HashOfFileParts(*changed.value(), 100000, kPartialHashThreshold, kHashPartBlockLength, workspace));
    EXPECT_NE(md5HashOfFile(*file.value(), 100000, workspace), md5HashOfFile(*changed.value(), 100000, workspace));
}

// Whole digests over buffers smaller and larger than the file give the MD5 of
// the content; a file that is shorter or longer than it should be gives none.
TEST(ContentDigestsTest, WholeDigestNeedsExactlyTheExpectedBytes)
{
    TempDir dir;
    std::string content = randomBytes(70000, 2);
    std::string path = dir.fileWithContent("f.dat", content);
    platform::PosixFileContentReader reader;
    auto file = reader.openRegularFile(path);
    ASSERT_TRUE(file.ok());
    for (std::size_t bufferSize : {std::size_t{8192}, std::size_t{70000}, kWholeDigestReadSize}) {
        auto workspace = makeWorkspace(bufferSize);
        EXPECT_EQ(md5HashOfFile(*file.value(), 70000, workspace), md5Of(content)) << bufferSize;
        EXPECT_EQ(md5HashOfFile(*file.value(), 70001, workspace), std::nullopt) << bufferSize;
        EXPECT_EQ(md5HashOfFile(*file.value(), 69999, workspace), std::nullopt) << bufferSize;
    }
}

TEST(ContentDigestsTest, AFailedReadGivesNoDigestOfEitherKind)
{
    TempDir dir;
    std::string path = dir.fileWithContent("f.bin", randomBytes(100000, 3));
    FaultyReader reader;
    reader.failingSuffixes = {"f.bin"};
    auto workspace = makeWorkspace(8192);
    // Failing in the start, the end and the middle window, and in the last read.
    for (std::int64_t failAfter : {100, 95000, 50000, 99999}) {
        reader.failAfterBytes = failAfter;
        auto file = reader.openRegularFile(path);
        ASSERT_TRUE(file.ok());
        EXPECT_EQ(md5HashOfFile(*file.value(), 100000, workspace), std::nullopt) << failAfter;
        EXPECT_EQ(md5HashOfFileParts(*file.value(), 100000, kPartialHashThreshold, kHashPartBlockLength, workspace),
                  std::nullopt)
            << failAfter;
    }
    // A file that has become shorter than its recorded size ends a window early.
    std::string shortPath = dir.fileWithContent("short.bin", randomBytes(50000, 4));
    auto file = reader.openRegularFile(shortPath);
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(md5HashOfFileParts(*file.value(), 100000, kPartialHashThreshold, kHashPartBlockLength, workspace),
              std::nullopt);
}

// A cancel ends a digest between two reads: a stop does not wait for a huge
// file to be read to its end.
TEST(ContentDigestsTest, ACancelEndsADigestBetweenReads)
{
    TempDir dir;
    const std::int64_t size = std::int64_t{64} << 30;
    std::string path = dir.sparseFile("huge.bin", size);
    FaultyReader reader;
    std::atomic<bool> cancelled{false};
    DigestWorkspace workspace(std::make_unique<platform::OpenSslMd5Hasher>(), kWholeDigestReadSize, &cancelled);
    auto file = reader.openRegularFile(path);
    ASSERT_TRUE(file.ok());
    // Cancelled while the first piece is read.
    reader.beforeRead = [&] { cancelled = true; };
    EXPECT_EQ(md5HashOfFile(*file.value(), size, workspace), std::nullopt);
    EXPECT_EQ(reader.reads.load(), 1);
    reader.reads = 0;
    EXPECT_EQ(md5HashOfFileParts(*file.value(), size, kPartialHashThreshold, kHashPartBlockLength, workspace),
              std::nullopt);
    EXPECT_EQ(reader.reads.load(), 0);
}

}  // namespace
}  // namespace tdl::categories
