#include "platform/linux/PosixFileContentReader.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace tdl::platform {
namespace {

using testsupport::TempDir;

std::string readAll(OpenedFileContent& file, std::int64_t offset, std::size_t length)
{
    std::string out(length, '\0');
    auto read = file.readAt(offset, std::as_writable_bytes(std::span(out.data(), out.size())));
    EXPECT_TRUE(read.ok());
    out.resize(read.ok() ? read.value() : 0);
    return out;
}

TEST(PosixFileContentReaderTest, ReadsAtOffsetsAndStopsAtTheEnd)
{
    TempDir dir;
    std::string path = dir.fileWithContent("a.bin", "0123456789");
    PosixFileContentReader reader;
    auto opened = reader.openRegularFile(path);
    ASSERT_TRUE(opened.ok());
    EXPECT_EQ(opened.value()->status().size, 10);
    EXPECT_EQ(readAll(*opened.value(), 3, 4), "3456");
    EXPECT_EQ(readAll(*opened.value(), 8, 10), "89");
    EXPECT_EQ(readAll(*opened.value(), 20, 4), "");
}

TEST(PosixFileContentReaderTest, HardLinksShareTheirIdentityCopiesDoNot)
{
    TempDir dir;
    dir.fileWithContent("a", "same");
    dir.hardLink("a", "b");
    dir.fileWithContent("c", "same");
    PosixFileContentReader reader;
    auto folder = reader.openFolder(dir.path());
    ASSERT_TRUE(folder.ok());
    auto a = folder.value()->statRegularFile("a");
    auto b = reader.openRegularFile(dir.pathOf("b"));
    auto c = folder.value()->statRegularFile("c");
    ASSERT_TRUE(a.ok() && b.ok() && c.ok());
    EXPECT_EQ(a.value().identity, b.value()->status().identity);
    EXPECT_FALSE(a.value().identity == c.value().identity);
}

// Nothing but a regular file is opened: not through a link, not a FIFO
// (whose open would block), not a folder, not a missing path.
TEST(PosixFileContentReaderTest, RefusesWhatIsNotARegularFile)
{
    TempDir dir;
    dir.fileWithContent("target", "data");
    dir.symlink(dir.pathOf("target"), "link");
    dir.fifo("pipe");
    dir.folder("folder");
    PosixFileContentReader reader;
    auto folder = reader.openFolder(dir.path());
    ASSERT_TRUE(folder.ok());
    struct Case {
        const char* name;
        FileContentFailure reason;
    };
    for (const Case& c :
         {Case{"link", FileContentFailure::cannotOpen}, Case{"pipe", FileContentFailure::notRegularFile},
          Case{"folder", FileContentFailure::notRegularFile}, Case{"missing", FileContentFailure::cannotOpen}}) {
        auto opened = reader.openRegularFile(dir.pathOf(c.name));
        ASSERT_FALSE(opened.ok()) << c.name;
        EXPECT_EQ(opened.error().reason, c.reason) << c.name;
        EXPECT_FALSE(folder.value()->statRegularFile(c.name).ok()) << c.name;
    }
}

TEST(PosixFileContentReaderTest, AnUnreadableFileCannotBeOpened)
{
    if (TempDir::runningAsRoot())
        GTEST_SKIP() << "root reads every file";
    TempDir dir;
    dir.fileWithContent("secret", "data");
    dir.chmod("secret", 0);
    PosixFileContentReader reader;
    auto opened = reader.openRegularFile(dir.pathOf("secret"));
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.error().reason, FileContentFailure::cannotOpen);
    EXPECT_NE(opened.error().error, 0);
}

}  // namespace
}  // namespace tdl::platform
