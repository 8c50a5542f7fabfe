#include "platform/linux/PosixFileContentReader.h"

#include "platform/api/AccessTimesBeforeReads.h"
#include "platform/api/LastAccessDate.h"
#include "platform/linux/LinuxFileAttributeReader.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <thread>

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

constexpr std::int64_t k2019 = 1'550'000'000;
constexpr std::int64_t k2020 = 1'580'000'000;

FileStatus::Date secondsAt(std::int64_t seconds)
{
    return FileStatus::Date(std::chrono::seconds(seconds));
}

// The access time the kernel holds now, to the second.
std::optional<std::int64_t> rawAccessSeconds(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return std::int64_t{st.st_atim.tv_sec};
}

std::string readWhole(const PosixFileContentReader& reader, const std::string& path)
{
    auto opened = reader.openRegularFile(path);
    EXPECT_TRUE(opened.ok()) << path;
    return opened ? readAll(*opened.value(), 0, 64) : std::string();
}

// Whether a read without O_NOATIME moves an old access time here (not on a
// noatime mount).
bool readsMoveAccessTimes(TempDir& dir)
{
    const std::string control = dir.fileWithContent("control.txt", "control");
    dir.setTimes("control.txt", k2020, k2019);
    readWhole(PosixFileContentReader(PosixFileContentReader::AccessTimeRequest::neverAsked), control);
    return rawAccessSeconds(control) != k2020;
}

// A file of another owner in the scanned folders is read without O_NOATIME
// (the kernel refuses it), so our read moves its access time to now; "last
// opened" still shows the time before our first read, after a second read
// (a rescan) too, until someone else opens the file. Real reads of a real
// file, only the refusal played by the reader (an unprivileged test cannot
// make a file of another owner; the next test has the kernel refuse).
TEST(PosixFileContentReaderTest, LastOpenedIsTheTimeBeforeOurReadsWhereTheyMoveIt)
{
    AccessTimesBeforeReads::clear();
    TempDir dir;
    const std::string file = dir.fileWithContent("theirs.txt", "their words");
    dir.setTimes("theirs.txt", k2020, k2019);
    if (!readsMoveAccessTimes(dir))
        GTEST_SKIP() << "this file system keeps no access times";
    const PosixFileContentReader refused(PosixFileContentReader::AccessTimeRequest::neverAsked);
    const auto attributes = makeLinuxFileAttributeReader();

    EXPECT_EQ(readWhole(refused, file), "their words");
    EXPECT_NE(rawAccessSeconds(file), k2020) << "the read did not move the time: nothing shown is tested";
    EXPECT_EQ(filesLastAccessDate(*attributes, file), secondsAt(k2020));
    EXPECT_EQ(readWhole(refused, file), "their words");
    EXPECT_EQ(filesLastAccessDate(*attributes, file), secondsAt(k2020)) << "a second read of ours showed through";

    // Someone else opens it later (its time set as their read would).
    dir.setTimes("theirs.txt", k2020 + 500'000'000, k2019);
    EXPECT_EQ(filesLastAccessDate(*attributes, file), secondsAt(k2020 + 500'000'000));
    AccessTimesBeforeReads::clear();
}

// The same with the kernel's own refusal: a thread whose file-system user
// is another than the file's owner (and so without the owner's override)
// reads a file of root's.
TEST(PosixFileContentReaderTest, LastOpenedIsTheTimeBeforeAReadTheKernelRefusedNoAtimeFor)
{
    if (!TempDir::runningAsRoot())
        GTEST_SKIP() << "only root can read as another user";
    AccessTimesBeforeReads::clear();
    TempDir dir;
    if (!readsMoveAccessTimes(dir))
        GTEST_SKIP() << "this file system keeps no access times";
    const std::string file = dir.fileWithContent("roots.txt", "root's words");
    dir.setTimes("roots.txt", k2020, k2019);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);

    std::string read;
    std::thread([&] {
        // setfsuid is the thread's own; nothing else of the process changes.
        ::setfsuid(65534);
        if (::setfsuid(static_cast<uid_t>(-1)) == 65534)
            read = readWhole(PosixFileContentReader(), file);
        ::setfsuid(0);
    }).join();
    ASSERT_EQ(read, "root's words");
    EXPECT_NE(rawAccessSeconds(file), k2020) << "the kernel granted O_NOATIME: nothing shown is tested";
    EXPECT_EQ(filesLastAccessDate(*makeLinuxFileAttributeReader(), file), secondsAt(k2020));
    AccessTimesBeforeReads::clear();
}

}  // namespace
}  // namespace tdl::platform
