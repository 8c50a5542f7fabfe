#include "platform/linux/LinuxRemovalFileSystem.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <linux/fs.h>
#include <sstream>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tdl::platform {
namespace {

using testsupport::TempDir;

std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool exists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

ScannedEntry fileEntry(const std::string& root, std::vector<std::string> components, std::int64_t size)
{
    ScannedEntry entry;
    entry.rootPath = root;
    entry.components = std::move(components);
    entry.logicalSize = size;
    return entry;
}

ScannedEntry folderEntry(const std::string& root, std::vector<std::string> components)
{
    ScannedEntry entry;
    entry.rootPath = root;
    entry.components = std::move(components);
    entry.isDirectory = true;
    return entry;
}

// A tmpfs mounted on a folder for one test; unmounted when it goes (declare
// it after the TempDir that holds the folder).
class TmpfsMount {
public:
    explicit TmpfsMount(std::string path, const char* options = "size=4m,mode=0755") : m_path(std::move(path))
    {
        if (::mount("tmpfs", m_path.c_str(), "tmpfs", 0, options) == 0)
            m_mounted = true;
        else
            m_error = errno;
    }
    ~TmpfsMount()
    {
        if (m_mounted)
            ::umount2(m_path.c_str(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }
    int error() const { return m_error; }

private:
    std::string m_path;
    bool m_mounted = false;
    int m_error = 0;
};

#define SKIP_UNLESS_MOUNTED(mount)                                                                                     \
    if (!(mount).mounted())                                                                                            \
    GTEST_SKIP() << "mounting a tmpfs was refused (" << std::strerror((mount).error())                                 \
                 << "): needs root or CAP_SYS_ADMIN"

class LinuxRemovalFileSystemTest : public ::testing::Test {
protected:
    TempDir m_dir{"tdl-removal"};
    // The user's data folder for this test ($XDG_DATA_HOME); its Trash is made on demand.
    std::string m_trash = m_dir.pathOf("data/Trash");
    LinuxRemovalFileSystem m_fileSystem{m_trash};
};

TEST_F(LinuxRemovalFileSystemTest, MovesAFileToTheHomeTrashWithItsRecord)
{
    m_dir.file("scan/docs/report.pdf", 7);
    const auto result = m_fileSystem.moveToTrash(fileEntry(m_dir.pathOf("scan"), {"docs", "report.pdf"}, 7));
    ASSERT_TRUE(result) << result.error().error;

    EXPECT_FALSE(exists(m_dir.pathOf("scan/docs/report.pdf")));
    EXPECT_EQ(readText(m_trash + "/files/report.pdf"), "xxxxxxx");
    const std::string record = readText(m_trash + "/info/report.pdf.trashinfo");
    const std::string head = "[Trash Info]\nPath=" + m_dir.pathOf("scan/docs/report.pdf") + "\nDeletionDate=";
    ASSERT_EQ(record.substr(0, head.size()), head);
    // Local time to the second: YYYY-MM-DDThh:mm:ss and a line feed.
    const std::string date = record.substr(head.size());
    ASSERT_EQ(date.size(), 20u) << record;
    for (std::size_t i = 0; i < 19; ++i) {
        const char expected = i == 4 || i == 7 ? '-' : i == 10 ? 'T' : i == 13 || i == 16 ? ':' : '0';
        if (expected == '0')
            EXPECT_TRUE(date[i] >= '0' && date[i] <= '9') << record;
        else
            EXPECT_EQ(date[i], expected) << record;
    }
    EXPECT_EQ(date.back(), '\n');
    struct stat st {};
    ASSERT_EQ(::stat(m_trash.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(LinuxRemovalFileSystemTest, RecordsOddNamesPercentEncoded)
{
    struct Case {
        std::string name;
        std::string encoded;
    };
    const std::vector<Case> cases = {
        {"line\nbreak", "line%0Abreak"},
        {"100%", "100%25"},
        {std::string("caf\xC3\xA9"), "caf%C3%A9"},
        {std::string("bad\xFF\xFE"), "bad%FF%FE"},
        {"a b#c?d", "a%20b%23c%3Fd"},
        {"keep-_.!~*'()", "keep-_.!~*'()"},
    };
    for (const auto& c : cases) {
        m_dir.file("scan/" + c.name, 1);
        ASSERT_TRUE(m_fileSystem.moveToTrash(fileEntry(m_dir.pathOf("scan"), {c.name}, 1))) << c.encoded;
        const std::string record = readText(m_trash + "/info/" + c.name + ".trashinfo");
        EXPECT_NE(record.find("\nPath=" + LinuxRemovalFileSystem::escapeTrashInfoPath(m_dir.pathOf("scan")) + "/" +
                              c.encoded + "\n"),
                  std::string::npos)
            << record;
        EXPECT_TRUE(exists(m_trash + "/files/" + c.name));
    }
}

TEST_F(LinuxRemovalFileSystemTest, NameCollisionsInTheTrashGetNumberedNames)
{
    for (const char* folder : {"a", "b", "c"})
        m_dir.file(std::string("scan/") + folder + "/same.txt", 2);
    // An orphan in files/ without a record also takes the name.
    m_dir.file("data/Trash/files/same.txt.3", 5);
    m_dir.folder("data/Trash/info");
    for (const char* folder : {"a", "b", "c"})
        ASSERT_TRUE(m_fileSystem.moveToTrash(fileEntry(m_dir.pathOf("scan"), {folder, "same.txt"}, 2)));

    EXPECT_TRUE(exists(m_trash + "/files/same.txt"));
    EXPECT_TRUE(exists(m_trash + "/files/same.txt.2"));
    EXPECT_TRUE(exists(m_trash + "/files/same.txt.4"));
    EXPECT_EQ(readText(m_trash + "/files/same.txt.3"), "xxxxx");
    EXPECT_FALSE(exists(m_trash + "/info/same.txt.3.trashinfo"));
    EXPECT_NE(readText(m_trash + "/info/same.txt.4.trashinfo").find("/scan/c/same.txt\n"), std::string::npos);
}

TEST_F(LinuxRemovalFileSystemTest, AFileBlockingTheTrashIsLeftInPlace)
{
    m_dir.fileWithContent("data/Trash", "my notes");
    m_dir.file("scan/x", 1);
    EXPECT_EQ(m_fileSystem.trashFor(m_dir.pathOf("scan/x"), true).state, TrashState::blocked);
    const auto result = m_fileSystem.moveToTrash(fileEntry(m_dir.pathOf("scan"), {"x"}, 1));
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, RemovalFailureKind::noUsableTrash);
    EXPECT_EQ(readText(m_trash), "my notes");
    EXPECT_TRUE(exists(m_dir.pathOf("scan/x")));
}

TEST_F(LinuxRemovalFileSystemTest, AFileBlockingTheTrashFilesFolderIsLeftInPlace)
{
    m_dir.fileWithContent("data/Trash/files", "keep");
    m_dir.file("scan/x", 1);
    EXPECT_EQ(m_fileSystem.trashFor(m_dir.pathOf("scan/x"), true).state, TrashState::blocked);
    EXPECT_EQ(readText(m_trash + "/files"), "keep");
}

TEST_F(LinuxRemovalFileSystemTest, MovesToTheTrashOfASecondVolume)
{
    const std::string volume = m_dir.folder("volume");
    TmpfsMount mount(volume);
    SKIP_UNLESS_MOUNTED(mount);
    m_dir.file("volume/scan/sub/clip.mov", 3);
    const auto lookup = m_fileSystem.trashFor(volume + "/scan/sub/clip.mov", false);
    EXPECT_FALSE(lookup.isHomeTrash);
    EXPECT_EQ(lookup.topDirectory, volume);

    ASSERT_TRUE(m_fileSystem.moveToTrash(fileEntry(volume + "/scan", {"sub", "clip.mov"}, 3)));
    const std::string trash = volume + "/.Trash-" + std::to_string(::geteuid());
    EXPECT_TRUE(exists(trash + "/files/clip.mov"));
    EXPECT_FALSE(exists(m_trash));
    struct stat st {};
    ASSERT_EQ(::stat(trash.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // Relative to the top directory on volumes other than the home one.
    EXPECT_NE(readText(trash + "/info/clip.mov.trashinfo").find("\nPath=scan/sub/clip.mov\n"), std::string::npos);
}

TEST_F(LinuxRemovalFileSystemTest, ASharedTrashCountsOnlyWithTheStickyBitAndNotAsALink)
{
    const std::string volume = m_dir.folder("volume");
    TmpfsMount mount(volume);
    SKIP_UNLESS_MOUNTED(mount);
    const std::string uid = std::to_string(::geteuid());

    m_dir.folder("volume/.Trash");
    m_dir.chmod("volume/.Trash", 01777);
    m_dir.file("volume/a", 1);
    ASSERT_TRUE(m_fileSystem.moveToTrash(fileEntry(volume, {"a"}, 1)));
    EXPECT_TRUE(exists(volume + "/.Trash/" + uid + "/files/a"));

    // Without the sticky bit the shared folder is not used.
    m_dir.chmod("volume/.Trash", 0777);
    m_dir.file("volume/b", 1);
    ASSERT_TRUE(m_fileSystem.moveToTrash(fileEntry(volume, {"b"}, 1)));
    EXPECT_TRUE(exists(volume + "/.Trash-" + uid + "/files/b"));
    EXPECT_FALSE(exists(volume + "/.Trash/" + uid + "/files/b"));

    // A link in place of the per-user folder is never followed.
    m_dir.chmod("volume/.Trash", 01777);
    const std::string elsewhere = m_dir.folder("volume/elsewhere");
    m_dir.remove("volume/.Trash/" + uid + "/files/a");
    m_dir.remove("volume/.Trash/" + uid + "/info/a.trashinfo");
    m_dir.remove("volume/.Trash/" + uid + "/files");
    m_dir.remove("volume/.Trash/" + uid + "/info");
    m_dir.remove("volume/.Trash/" + uid);
    m_dir.symlink(elsewhere, "volume/.Trash/" + uid);
    m_dir.file("volume/c", 1);
    ASSERT_TRUE(m_fileSystem.moveToTrash(fileEntry(volume, {"c"}, 1)));
    EXPECT_TRUE(exists(volume + "/.Trash-" + uid + "/files/c"));
    EXPECT_FALSE(exists(elsewhere + "/files"));
}

TEST_F(LinuxRemovalFileSystemTest, AFileReplacedByALinkAfterTheScanIsLeftAlone)
{
    m_dir.fileWithContent("outside/target", "precious");
    m_dir.file("scan/item", 8);
    const auto entry = fileEntry(m_dir.pathOf("scan"), {"item"}, 8);
    m_dir.remove("scan/item");
    m_dir.symlink(m_dir.pathOf("outside/target"), "scan/item");

    for (const bool toTrash : {true, false}) {
        const auto result = toTrash ? m_fileSystem.moveToTrash(entry) : m_fileSystem.removePermanently(entry);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().kind, RemovalFailureKind::changedSinceScan);
        EXPECT_EQ(result.error().detail, "it was replaced by a symbolic link");
    }
    EXPECT_TRUE(exists(m_dir.pathOf("scan/item")));
    EXPECT_EQ(readText(m_dir.pathOf("outside/target")), "precious");
}

TEST_F(LinuxRemovalFileSystemTest, AnEntryThatChangedSinceTheScanIsNotRemoved)
{
    struct Case {
        const char* what;
        ScannedEntry entry;
        const char* detail;
    };
    m_dir.file("scan/grown", 10);
    m_dir.folder("scan/now-folder");
    m_dir.file("scan/touched", 1);
    m_dir.setTimes("scan/touched", 1000, 2000);
    auto touched = fileEntry(m_dir.pathOf("scan"), {"touched"}, 1);
    touched.modificationDate = std::chrono::system_clock::time_point(std::chrono::seconds(1999));
    const std::vector<Case> cases = {
        {"size", fileEntry(m_dir.pathOf("scan"), {"grown"}, 4), "its size changed"},
        {"type", fileEntry(m_dir.pathOf("scan"), {"now-folder"}, 0), "it is no longer a regular file"},
        {"time", touched, "it was modified"},
    };
    for (const auto& c : cases) {
        const auto result = m_fileSystem.removePermanently(c.entry);
        ASSERT_FALSE(result) << c.what;
        EXPECT_EQ(result.error().kind, RemovalFailureKind::changedSinceScan) << c.what;
        EXPECT_EQ(result.error().detail, c.detail);
        EXPECT_TRUE(exists(c.entry.path())) << c.what;
    }
    touched.modificationDate = std::chrono::system_clock::time_point(std::chrono::seconds(2000));
    EXPECT_TRUE(m_fileSystem.removePermanently(touched));
}

TEST_F(LinuxRemovalFileSystemTest, PermanentRemovalOfATreeNeverFollowsItsLinks)
{
    m_dir.fileWithContent("outside/keep/file", "keep");
    m_dir.file("scan/tree/a/b/c/deep", 3);
    m_dir.file("scan/tree/top", 1);
    m_dir.hardLink("outside/keep/file", "scan/tree/a/hard");
    m_dir.symlink(m_dir.pathOf("outside/keep"), "scan/tree/a/b/to-outside");
    m_dir.symlink(m_dir.pathOf("outside/keep/file"), "scan/tree/file-link");
    m_dir.fifo("scan/tree/a/pipe");

    ASSERT_TRUE(m_fileSystem.removePermanently(folderEntry(m_dir.pathOf("scan"), {"tree"})));
    EXPECT_FALSE(exists(m_dir.pathOf("scan/tree")));
    EXPECT_EQ(readText(m_dir.pathOf("outside/keep/file")), "keep");
    struct stat st {};
    ASSERT_EQ(::stat(m_dir.pathOf("outside/keep/file").c_str(), &st), 0);
    EXPECT_EQ(st.st_nlink, 1u);
}

TEST_F(LinuxRemovalFileSystemTest, PermanentRemovalDoesNotEnterAnotherVolumeInsideTheTree)
{
    m_dir.file("scan/tree/plain", 1);
    const std::string inner = m_dir.folder("scan/tree/mounted");
    TmpfsMount mount(inner);
    SKIP_UNLESS_MOUNTED(mount);
    m_dir.fileWithContent("scan/tree/mounted/other-volume", "keep");

    const auto result = m_fileSystem.removePermanently(folderEntry(m_dir.pathOf("scan"), {"tree"}));
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().error, EXDEV);
    EXPECT_FALSE(exists(m_dir.pathOf("scan/tree/plain")));
    EXPECT_EQ(readText(inner + "/other-volume"), "keep");
}

TEST_F(LinuxRemovalFileSystemTest, AFolderOnThePathSwappedForALinkLeadsNowhere)
{
    m_dir.file("scan/sub/victim", 4);
    m_dir.fileWithContent("outside/victim", "xxxx");
    m_dir.folder("outside/dir/victim");
    const auto file = fileEntry(m_dir.pathOf("scan"), {"sub", "victim"}, 4);
    ASSERT_EQ(::rename(m_dir.pathOf("scan/sub").c_str(), m_dir.pathOf("scan/sub.old").c_str()), 0);
    m_dir.symlink(m_dir.pathOf("outside"), "scan/sub");

    for (const bool toTrash : {true, false}) {
        const auto result = toTrash ? m_fileSystem.moveToTrash(file) : m_fileSystem.removePermanently(file);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().kind, RemovalFailureKind::pathChanged);
        // The link is not a folder that may be passed through.
        EXPECT_TRUE(result.error().error == ELOOP || result.error().error == ENOTDIR) << result.error().error;
    }
    const auto folder = folderEntry(m_dir.pathOf("scan"), {"sub", "dir", "victim"});
    EXPECT_FALSE(m_fileSystem.removePermanently(folder));
    EXPECT_EQ(readText(m_dir.pathOf("outside/victim")), "xxxx");
    EXPECT_TRUE(exists(m_dir.pathOf("outside/dir/victim")));
    EXPECT_TRUE(exists(m_dir.pathOf("scan/sub.old/victim")));
    EXPECT_FALSE(exists(m_trash + "/files/victim"));
}

TEST_F(LinuxRemovalFileSystemTest, PermissionDeniedInAReadOnlyFolderAsUnprivilegedUser)
{
    if (TempDir::runningAsRoot())
        GTEST_SKIP() << "root may write into every folder";
    m_dir.file("scan/locked/item", 1);
    m_dir.chmod("scan/locked", 0555);
    const auto result = m_fileSystem.removePermanently(fileEntry(m_dir.pathOf("scan"), {"locked", "item"}, 1));
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, RemovalFailureKind::system);
    EXPECT_EQ(result.error().error, EACCES);
    EXPECT_TRUE(exists(m_dir.pathOf("scan/locked/item")));
    const auto facts = m_fileSystem.entryFacts(m_dir.pathOf("scan/locked"));
    ASSERT_TRUE(facts);
    EXPECT_FALSE(facts->writable);
    EXPECT_TRUE(m_fileSystem.entryFacts(m_dir.pathOf("scan/locked/item"))->writable);
}

TEST_F(LinuxRemovalFileSystemTest, AnImmutableFileIsNotRemovedAndReadsLocked)
{
    const std::string path = m_dir.file("scan/frozen", 1);
    const int fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    int flags = 0;
    const bool set = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
        (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    const int error = errno;
    if (!set) {
        ::close(fd);
        GTEST_SKIP() << "the file system or the user may not set the immutable flag: " << std::strerror(error);
    }
    const auto result = m_fileSystem.removePermanently(fileEntry(m_dir.pathOf("scan"), {"frozen"}, 1));
    const auto trashed = m_fileSystem.moveToTrash(fileEntry(m_dir.pathOf("scan"), {"frozen"}, 1));
    const auto facts = m_fileSystem.entryFacts(path);
    flags &= ~FS_IMMUTABLE_FL;
    ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    ::close(fd);

    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().error, EPERM);
    ASSERT_FALSE(trashed);
    EXPECT_EQ(trashed.error().error, EPERM);
    EXPECT_TRUE(exists(path));
    EXPECT_FALSE(exists(m_trash + "/info/frozen.trashinfo"));
    ASSERT_TRUE(facts && facts->flags);
    EXPECT_TRUE(facts->flags->immutable);
}

TEST_F(LinuxRemovalFileSystemTest, AReadOnlyVolumeReadsReadOnly)
{
    const std::string volume = m_dir.folder("volume");
    TmpfsMount mount(volume, "size=1m,mode=0755");
    SKIP_UNLESS_MOUNTED(mount);
    ASSERT_EQ(::mkdir((volume + "/d").c_str(), 0755), 0);
    ASSERT_EQ(::mount(nullptr, volume.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0) << std::strerror(errno);
    const auto facts = m_fileSystem.volumeFacts(volume + "/d");
    ASSERT_TRUE(facts);
    EXPECT_TRUE(facts->readOnly);
    EXPECT_EQ(facts->topDirectory, volume);
    const auto home = m_fileSystem.volumeFacts(m_dir.path());
    ASSERT_TRUE(home);
    EXPECT_FALSE(home->readOnly);
    const auto result = m_fileSystem.removePermanently(folderEntry(volume, {"d"}));
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().error, EROFS);
}

TEST_F(LinuxRemovalFileSystemTest, ExistenceAndAccessFollowLstat)
{
    m_dir.symlink("nowhere", "dangling");
    EXPECT_TRUE(m_fileSystem.entryExists(m_dir.pathOf("dangling")));
    EXPECT_FALSE(m_fileSystem.entryExists(m_dir.pathOf("missing")));
    EXPECT_FALSE(m_fileSystem.entryExists(m_dir.pathOf("missing/below")));
    m_dir.file("f", 1);
    m_dir.hardLink("f", "g");
    const auto facts = m_fileSystem.entryFacts(m_dir.pathOf("g"));
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->linkCount, 2u);
    EXPECT_TRUE(m_fileSystem.entryFacts(m_dir.pathOf("dangling"))->isSymbolicLink);
}

}  // namespace
}  // namespace tdl::platform
