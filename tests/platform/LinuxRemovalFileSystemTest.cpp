/*
 * Runs the removal code against real files in a temporary folder and checks the result, the kind
 * of failure and what is left on disk. fileEntry and folderEntry build an entry and record the
 * identity of its root and of itself at that moment; moveToTrash and removePermanently later
 * compare the disk with that record. A change that a test wants noticed must therefore come after
 * its entry is built. The fixture keeps the scanned files and the home Trash in one temporary
 * folder. Tests that need a mount, the immutable flag or an unprivileged user are skipped where
 * the system does not allow them.
 */
#include "platform/linux/LinuxRemovalFileSystem.h"

#include "support/BindMount.h"
#include "support/ChecksumListing.h"
#include "support/ScanRootIdentityOf.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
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

// A file that cannot be opened gives an empty string, so a missing file shows up as a mismatch in
// the comparison and not as an error of its own.
std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// With lstat a link counts by itself, even when its target is gone. Any failure of the call reads
// as "does not exist".
bool exists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// An entry as a remove list holds it: the root identified as the scan
// opened it, the entry as it is now.
ScannedEntry identified(ScannedEntry entry)
{
    entry.rootIdentity = testsupport::scanRootIdentityOf(entry.rootPath);
    // A throwaway instance does this, so the helpers need no fixture and also serve the test that
    // works in a TempDir of its own.
    entry.identity = LinuxRemovalFileSystem("/nonexistent").identify(entry);
    return entry;
}

// The size is what the caller says, not what the disk holds, so a test can list a file with a size
// it does not have. The file must already exist for its identity to be recorded.
ScannedEntry fileEntry(const std::string& root, std::vector<std::string> components, std::int64_t size)
{
    ScannedEntry entry;
    entry.rootPath = root;
    entry.components = std::move(components);
    entry.logicalSize = size;
    return identified(std::move(entry));
}

// isDirectory has to be set before the entry is identified and passed on, since a removal checks
// that the type on disk still matches it.
ScannedEntry folderEntry(const std::string& root, std::vector<std::string> components)
{
    ScannedEntry entry;
    entry.rootPath = root;
    entry.components = std::move(components);
    entry.isDirectory = true;
    return identified(std::move(entry));
}

// A tmpfs mounted on a folder for one test; unmounted when it goes (declare
// it after the TempDir that holds the folder).
class TmpfsMount {
public:
    // A refused mount is no exception: the error number is kept at once, before another call can
    // overwrite errno, and the test decides to skip.
    explicit TmpfsMount(std::string path, const char* options = "size=4m,mode=0755") : m_path(std::move(path))
    {
        if (::mount("tmpfs", m_path.c_str(), "tmpfs", 0, options) == 0)
            m_mounted = true;
        else
            m_error = errno;
    }
    // The detaching unmount works even if a descriptor below the mount is still open. The
    // fixture's TempDir outlives a mount declared in a test body, so the volume is gone before the
    // folder is cleaned up.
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

// This has to be a macro, because GTEST_SKIP returns from the function it stands in; inside a
// helper function it would leave the test running.
#define SKIP_UNLESS_MOUNTED(mount)                                                                                     \
    if (!(mount).mounted())                                                                                            \
    GTEST_SKIP() << "mounting a tmpfs was refused (" << std::strerror((mount).error())                                 \
                 << "): needs root or CAP_SYS_ADMIN"

// The members depend on each other in declaration order: the Trash path is made from m_dir, and
// the file system from that path. Swapping them would read a member before it is constructed. Each
// test gets a fresh fixture, so nothing is carried over in the Trash.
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
    // The helper fills a file with as many "x" as its size, so seven of them show that the content
    // arrived.
    EXPECT_EQ(readText(m_trash + "/files/report.pdf"), "xxxxxxx");
    const std::string record = readText(m_trash + "/info/report.pdf.trashinfo");
    const std::string head = "[Trash Info]\nPath=" + m_dir.pathOf("scan/docs/report.pdf") + "\nDeletionDate=";
    // Stops the test on a mismatch, since the date below is cut at the length of this head, and
    // substr throws when the text is shorter than that.
    ASSERT_EQ(record.substr(0, head.size()), head);
    // Local time to the second: YYYY-MM-DDThh:mm:ss and a line feed.
    const std::string date = record.substr(head.size());
    // Ten characters of date, the T, eight of time and the line feed make 20.
    ASSERT_EQ(date.size(), 20u) << record;
    for (std::size_t i = 0; i < 19; ++i) {
        // Gives the fixed character for each position, with '0' meaning "some digit": dashes at 4
        // and 7, the T at 10, colons at 13 and 16.
        const char expected = i == 4 || i == 7 ? '-' : i == 10 ? 'T' : i == 13 || i == 16 ? ':' : '0';
        if (expected == '0')
            EXPECT_TRUE(date[i] >= '0' && date[i] <= '9') << record;
        else
            EXPECT_EQ(date[i], expected) << record;
    }
    EXPECT_EQ(date.back(), '\n');
    struct stat st {};
    ASSERT_EQ(::stat(m_trash.c_str(), &st), 0);
    // The Trash folder made on demand must be closed to other users, whatever else the folder
    // above it allows.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// Encoding goes byte by byte with uppercase hex digits, so a two-byte UTF-8 letter becomes two
// escapes and bytes that are no valid UTF-8 need no special case. An encoded line feed keeps the
// path on one line of the record, and an encoded percent sign keeps decoding unambiguous.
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
        // The encoding applies to the Path value alone; the names of the record file and of the
        // trashed file keep the raw bytes.
        const std::string record = readText(m_trash + "/info/" + c.name + ".trashinfo");
        // The folder part goes through the escape function because the temporary path is not known
        // beforehand. The name is compared with a literal, so the function is not checked against
        // itself.
        EXPECT_NE(record.find("\nPath=" + LinuxRemovalFileSystem::escapeTrashInfoPath(m_dir.pathOf("scan")) + "/" +
                              c.encoded + "\n"),
                  std::string::npos)
            << record;
        EXPECT_TRUE(exists(m_trash + "/files/" + c.name));
    }
}

// Numbers start at 2. The file from a keeps its name and the one from b becomes same.txt.2. For c,
// 2 is taken by that file and 3 by the orphan, so it becomes same.txt.4.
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
    // Trying the number 3 must not leave a record behind, or the orphan would appear to come from
    // /scan/c.
    EXPECT_FALSE(exists(m_trash + "/info/same.txt.3.trashinfo"));
    // The record must carry the same number as the file it describes; the third file moved was the
    // one from c.
    EXPECT_NE(readText(m_trash + "/info/same.txt.4.trashinfo").find("/scan/c/same.txt\n"), std::string::npos);
}

// A regular file stands where the Trash folder should be. The lookup reports it as blocked, and
// the move fails without replacing the file or touching the entry.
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

// Here the Trash folder itself is fine and the obstacle is one level down, so the lookup has to
// examine the folder's parts as well.
TEST_F(LinuxRemovalFileSystemTest, AFileBlockingTheTrashFilesFolderIsLeftInPlace)
{
    m_dir.fileWithContent("data/Trash/files", "keep");
    m_dir.file("scan/x", 1);
    EXPECT_EQ(m_fileSystem.trashFor(m_dir.pathOf("scan/x"), true).state, TrashState::blocked);
    EXPECT_EQ(readText(m_trash + "/files"), "keep");
}

// A rename cannot cross file systems, so a file on another volume goes to a Trash at the top of
// that volume, named after the effective user id. The home Trash is not even created.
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

// Three stages share one volume: a sticky .Trash is used through its per-user folder, the same
// folder without the sticky bit is passed over, and a link in place of the per-user folder is
// refused. The last two fall back to .Trash-uid, so the move itself still succeeds.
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
    // Emptied from the inside out, so that the per-user folder itself can go and a link can take
    // its name.
    m_dir.remove("volume/.Trash/" + uid + "/files/a");
    m_dir.remove("volume/.Trash/" + uid + "/info/a.trashinfo");
    m_dir.remove("volume/.Trash/" + uid + "/files");
    m_dir.remove("volume/.Trash/" + uid + "/info");
    m_dir.remove("volume/.Trash/" + uid);
    m_dir.symlink(elsewhere, "volume/.Trash/" + uid);
    m_dir.file("volume/c", 1);
    ASSERT_TRUE(m_fileSystem.moveToTrash(fileEntry(volume, {"c"}, 1)));
    EXPECT_TRUE(exists(volume + "/.Trash-" + uid + "/files/c"));
    // Had the link been followed, a files folder would have been created at its target.
    EXPECT_FALSE(exists(elsewhere + "/files"));
}

TEST_F(LinuxRemovalFileSystemTest, AFileReplacedByALinkAfterTheScanIsLeftAlone)
{
    m_dir.fileWithContent("outside/target", "precious");
    m_dir.file("scan/item", 8);
    const auto entry = fileEntry(m_dir.pathOf("scan"), {"item"}, 8);
    m_dir.remove("scan/item");
    m_dir.symlink(m_dir.pathOf("outside/target"), "scan/item");

    // Both ways of removal use the same entry, so the first refusal must also leave everything as
    // it was for the second.
    for (const bool toTrash : {true, false}) {
        const auto result = toTrash ? m_fileSystem.moveToTrash(entry) : m_fileSystem.removePermanently(entry);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().kind, RemovalFailureKind::changedSinceScan);
        EXPECT_EQ(result.error().detail, "it was replaced by a symbolic link");
    }
    EXPECT_TRUE(exists(m_dir.pathOf("scan/item")));
    EXPECT_EQ(readText(m_dir.pathOf("outside/target")), "precious");
}

// Each entry differs from the disk in one chosen way, and the failure must name that difference.
// The entries are built first, the disk is changed next, and the removals run last; building an
// entry after its change would record the new state and hide it.
TEST_F(LinuxRemovalFileSystemTest, AnEntryThatChangedSinceTheScanIsNotRemoved)
{
    struct Case {
        const char* what;
        ScannedEntry entry;
        const char* detail;
    };
    const std::string scan = m_dir.folder("scan");
    // Ten bytes on disk against the four given to fileEntry below. The identity is taken when the
    // file already has ten bytes, so the stated size is what does not match.
    m_dir.file("scan/grown", 10);
    m_dir.folder("scan/now-folder");
    m_dir.file("scan/touched", 1);
    m_dir.setTimes("scan/touched", 1000, 2000);
    m_dir.file("scan/replaced", 1);
    m_dir.setTimes("scan/replaced", 1000, 2000);
    m_dir.file("scan/renamed-over", 1);
    m_dir.file("scan/written", 1);
    m_dir.file("scan/chmodded", 1);
    m_dir.folder("scan/folder-replaced");
    // Identified as the list is made; then changed.
    auto grown = fileEntry(scan, {"grown"}, 4);
    // Already a folder, but listed through fileEntry, which leaves isDirectory unset.
    auto nowFolder = fileEntry(scan, {"now-folder"}, 0);
    auto touched = fileEntry(scan, {"touched"}, 1);
    auto replaced = fileEntry(scan, {"replaced"}, 1);
    auto renamedOver = fileEntry(scan, {"renamed-over"}, 1);
    auto written = fileEntry(scan, {"written"}, 1);
    auto chmodded = fileEntry(scan, {"chmodded"}, 1);
    auto folderReplaced = folderEntry(scan, {"folder-replaced"});
    // Change times tick coarsely (a few milliseconds): these two were listed a
    // second before they changed.
    written.identity->changeSeconds -= 1;
    chmodded.identity->changeSeconds -= 1;
    // One second earlier than listed, 1999 instead of 2000: a modification time that went
    // backwards counts as a change too.
    m_dir.setTimes("scan/touched", 1000, 1999);
    // Another file of the same size and time in its place (the first one kept
    // elsewhere, so that its inode number is not handed out again).
    m_dir.folder("elsewhere");
    ASSERT_EQ(::rename(m_dir.pathOf("scan/replaced").c_str(), m_dir.pathOf("elsewhere/replaced").c_str()), 0);
    m_dir.file("scan/replaced", 1);
    m_dir.setTimes("scan/replaced", 1000, 2000);
    m_dir.file("scan/other", 1);
    struct stat before {};
    ASSERT_EQ(::stat(m_dir.pathOf("scan/renamed-over").c_str(), &before), 0);
    // Only whole seconds are passed on, so the times may still differ in their nanoseconds. The
    // expected detail names another file all the same, so the check for the file itself must come
    // before the one for its time.
    m_dir.setTimes("scan/other", before.st_atim.tv_sec, before.st_mtim.tv_sec);
    ASSERT_EQ(::rename(m_dir.pathOf("scan/other").c_str(), m_dir.pathOf("scan/renamed-over").c_str()), 0);
    {
        // The same byte written over itself: size and inode stay.
        const int fd = ::open(m_dir.pathOf("scan/written").c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, "x", 1, 0), 1);
        ::close(fd);
        ASSERT_TRUE(written.identity);
        // The write moved the modification time, which is put back here to the nanosecond while
        // the access time is left alone. The change time cannot be set by a program, and this very
        // call updates it, so it is the one trace that remains.
        const struct timespec times[2] = {
            {0, UTIME_OMIT}, {written.identity->modificationSeconds, written.identity->modificationNanoseconds}};
        ASSERT_EQ(::utimensat(AT_FDCWD, m_dir.pathOf("scan/written").c_str(), times, 0), 0);
    }
    // A chmod leaves size, inode and modification time as they are and moves the change time.
    ASSERT_EQ(::chmod(m_dir.pathOf("scan/chmodded").c_str(), 0600), 0);
    // The first folder kept elsewhere too, so that its inode is not reused.
    ASSERT_EQ(::rename(m_dir.pathOf("scan/folder-replaced").c_str(), m_dir.pathOf("elsewhere/folder-replaced").c_str()),
              0);
    m_dir.folder("scan/folder-replaced");
    const std::vector<Case> cases = {
        {"size", grown, "its size changed"},
        {"type", nowFolder, "it is no longer a regular file"},
        {"time", touched, "it was modified"},
        {"same size and time, another file", replaced, "another file stands in its place"},
        {"renamed over", renamedOver, "another file stands in its place"},
        {"written, its time set back", written, "it was changed"},
        {"attributes changed", chmodded, "it was changed"},
        {"another folder", folderReplaced, "another folder stands in its place"},
    };
    for (const auto& c : cases) {
        const auto result = m_fileSystem.removePermanently(c.entry);
        ASSERT_FALSE(result) << c.what;
        EXPECT_EQ(result.error().kind, RemovalFailureKind::changedSinceScan) << c.what;
        EXPECT_EQ(result.error().detail, c.detail);
        // A refusal must come before anything is unlinked, so the entry still has to be there.
        EXPECT_TRUE(exists(c.entry.path())) << c.what;
    }
    m_dir.file("scan/same", 1);
    // The counterpart to the refusals: an entry that still matches its record is removed, which
    // rules out a check that refuses everything.
    EXPECT_TRUE(m_fileSystem.removePermanently(fileEntry(scan, {"same"}, 1))) << "an unchanged file";
}

// The tree holds what could lead a removal astray: a hard link, links to a folder and to a file
// outside, and a pipe. Each must go as a name in its folder, without its target being opened or
// emptied.
TEST_F(LinuxRemovalFileSystemTest, PermanentRemovalOfATreeNeverFollowsItsLinks)
{
    m_dir.fileWithContent("outside/keep/file", "keep");
    m_dir.file("scan/tree/a/b/c/deep", 3);
    m_dir.file("scan/tree/top", 1);
    m_dir.hardLink("outside/keep/file", "scan/tree/a/hard");
    m_dir.symlink(m_dir.pathOf("outside/keep"), "scan/tree/a/b/to-outside");
    m_dir.symlink(m_dir.pathOf("outside/keep/file"), "scan/tree/file-link");
    // Opening a pipe for reading waits until a writer comes, so a removal that opened its files
    // would hang here.
    m_dir.fifo("scan/tree/a/pipe");

    ASSERT_TRUE(m_fileSystem.removePermanently(folderEntry(m_dir.pathOf("scan"), {"tree"})));
    EXPECT_FALSE(exists(m_dir.pathOf("scan/tree")));
    EXPECT_EQ(readText(m_dir.pathOf("outside/keep/file")), "keep");
    struct stat st {};
    ASSERT_EQ(::stat(m_dir.pathOf("outside/keep/file").c_str(), &st), 0);
    // The hard link had raised the count to 2. One means that the name in the tree went and the
    // file outside kept its own.
    EXPECT_EQ(st.st_nlink, 1u);
}

// The mount lies two levels below the chosen folder. The search for mount points has to finish
// before the first deletion, or "plain" could be gone by the time the mount is met.
TEST_F(LinuxRemovalFileSystemTest, AFolderHoldingAnotherVolumeIsNeitherDeletedNorTrashed)
{
    m_dir.file("scan/tree/plain", 1);
    const std::string inner = m_dir.folder("scan/tree/deeper/mounted");
    TmpfsMount mount(inner);
    SKIP_UNLESS_MOUNTED(mount);
    m_dir.fileWithContent("scan/tree/deeper/mounted/other-volume", "keep");
    const auto entry = folderEntry(m_dir.pathOf("scan"), {"tree"});

    for (const bool permanently : {true, false}) {
        SCOPED_TRACE(permanently ? "permanently" : "to the Trash");
        const auto result = permanently ? m_fileSystem.removePermanently(entry) : m_fileSystem.moveToTrash(entry);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().kind, RemovalFailureKind::holdsMountPoint);
        // The detail is relative to the chosen folder, not to the scan root or the whole path.
        EXPECT_EQ(result.error().detail, "deeper/mounted");
        EXPECT_TRUE(exists(m_dir.pathOf("scan/tree/plain"))) << "nothing of the folder goes";
        EXPECT_EQ(readText(inner + "/other-volume"), "keep");
    }
}

// The folder "sub" becomes a link to a tree that also has a "victim" of four bytes, so a lookup by
// path and size alone would find a plausible file. The walk along the components must stop at the
// link.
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
    // Built after the swap, so even its identification meets the link. That is why the refusal is
    // checked here but not its kind.
    const auto folder = folderEntry(m_dir.pathOf("scan"), {"sub", "dir", "victim"});
    EXPECT_FALSE(m_fileSystem.removePermanently(folder));
    EXPECT_EQ(readText(m_dir.pathOf("outside/victim")), "xxxx");
    EXPECT_TRUE(exists(m_dir.pathOf("outside/dir/victim")));
    // The listed file still exists under the renamed folder; the removal does not go looking for
    // it there.
    EXPECT_TRUE(exists(m_dir.pathOf("scan/sub.old/victim")));
    EXPECT_FALSE(exists(m_trash + "/files/victim"));
}

// Deleting a name needs write permission on its folder, not on the file. So the file still reads
// as writable while its removal fails with EACCES and the folder reads as not writable.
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
    // The comma expression adds the flag and writes it back, and it runs only if the current flags
    // could be read, so the other flags of the file are kept.
    const bool set = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
        (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    // Kept before close, which may change errno.
    const int error = errno;
    if (!set) {
        ::close(fd);
        GTEST_SKIP() << "the file system or the user may not set the immutable flag: " << std::strerror(error);
    }
    const auto result = m_fileSystem.removePermanently(fileEntry(m_dir.pathOf("scan"), {"frozen"}, 1));
    const auto trashed = m_fileSystem.moveToTrash(fileEntry(m_dir.pathOf("scan"), {"frozen"}, 1));
    const auto facts = m_fileSystem.entryFacts(path);
    // The flag is cleared before the first assertion on the results. An assertion that failed
    // earlier would leave the test with an immutable file that the temporary folder could not
    // delete.
    flags &= ~FS_IMMUTABLE_FL;
    ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    ::close(fd);

    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().error, EPERM);
    ASSERT_FALSE(trashed);
    EXPECT_EQ(trashed.error().error, EPERM);
    EXPECT_TRUE(exists(path));
    // A move that fails must take back its record, or the Trash would list a file that never
    // arrived.
    EXPECT_FALSE(exists(m_trash + "/info/frozen.trashinfo"));
    // The flags are optional within the facts, so both are checked before use.
    ASSERT_TRUE(facts && facts->flags);
    EXPECT_TRUE(facts->flags->immutable);
}

TEST_F(LinuxRemovalFileSystemTest, AReadOnlyVolumeReadsReadOnly)
{
    const std::string volume = m_dir.folder("volume");
    TmpfsMount mount(volume, "size=1m,mode=0755");
    SKIP_UNLESS_MOUNTED(mount);
    // Made while the volume is still writable; after the remount it could not be created.
    ASSERT_EQ(::mkdir((volume + "/d").c_str(), 0755), 0);
    // A remount changes the flags of an existing mount, so source and type are not needed and stay
    // null.
    ASSERT_EQ(::mount(nullptr, volume.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0) << std::strerror(errno);
    const auto facts = m_fileSystem.volumeFacts(volume + "/d");
    ASSERT_TRUE(facts);
    EXPECT_TRUE(facts->readOnly);
    EXPECT_EQ(facts->topDirectory, volume);
    const auto home = m_fileSystem.volumeFacts(m_dir.path());
    ASSERT_TRUE(home);
    EXPECT_FALSE(home->readOnly);
    // Identifying only reads, so the entry can still be built here; the failure comes from the
    // removal itself, as EROFS.
    const auto result = m_fileSystem.removePermanently(folderEntry(volume, {"d"}));
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().error, EROFS);
}

// A link with no target exists and has facts of its own, while a path below a missing folder is
// plainly absent and not an error. Both names of a hard-linked file report the count 2.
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

namespace tdl::platform {
namespace {

// A folder of the fixture holds a bind mount of a folder outside it: whatever
// the mode, the chosen folder stays whole and the mounted files are intact,
// and the failure names the mount point.
TEST_F(LinuxRemovalFileSystemTest, AFolderHoldingABindMountIsLeftWholeAndTheMountedFilesStay)
{
    // Victim and scan lie in the same temporary folder, so the bind mount has the same device
    // number as the tree around it. Comparing device numbers would miss it, unlike the tmpfs in
    // the earlier test.
    m_dir.fileWithContent("victim/precious.txt", "precious");
    m_dir.fileWithContent("victim/sub/more.txt", "more");
    m_dir.file("scan/tree/plain", 1);
    const std::string target = m_dir.folder("scan/tree/sub/mounted");
    const std::string victim = m_dir.pathOf("victim");
    const auto before = testsupport::checksumListing(victim);
    const auto result = testsupport::BindMount::run(victim, target, [&]() -> std::string {
        // Findings are collected as text and returned instead of being asserted here; an empty
        // text means that both modes behaved.
        std::string failures;
        const auto entry = folderEntry(m_dir.pathOf("scan"), {"tree"});
        for (const bool permanently : {true, false}) {
            const std::string mode = permanently ? "permanently: " : "to the Trash: ";
            const auto removal = permanently ? m_fileSystem.removePermanently(entry) : m_fileSystem.moveToTrash(entry);
            if (removal)
                failures += mode + "removed\n";
            else if (removal.error().kind != RemovalFailureKind::holdsMountPoint ||
                     removal.error().detail != "sub/mounted")
                failures += mode + "failed otherwise: " + removal.error().detail + "\n";
            if (!exists(m_dir.pathOf("scan/tree/plain")))
                failures += mode + "the folder's own file went\n";
            if (testsupport::checksumListing(victim) != before)
                failures += mode + "the mounted folder changed\n";
        }
        return failures;
    });
    if (result.outcome == testsupport::BindMount::Outcome::unsupported)
        GTEST_SKIP() << "no private mount namespace here (unshare refused)";
    EXPECT_EQ(result.outcome, testsupport::BindMount::Outcome::passed) << result.message;
    // Compared once more after the run, when the mount is no longer in the way.
    EXPECT_EQ(testsupport::checksumListing(victim), before);
}

// The chosen folder is replaced after the scan by a link to, or a folder of,
// another tree with the same relative path, size and time: nothing of the
// other tree goes.
TEST_F(LinuxRemovalFileSystemTest, ASwappedScanRootRedirectsNothing)
{
    // Each pass renames whole trees, so it works in a TempDir of its own and not in the fixture's.
    for (const bool asLink : {true, false}) {
        SCOPED_TRACE(asLink ? "a link in its place" : "another folder in its place");
        TempDir dir("tdl-swap");
        dir.file("drive/docs/report.pdf", 7);
        dir.setTimes("drive/docs/report.pdf", 1000, 2000);
        dir.file("other/docs/report.pdf", 7);
        dir.setTimes("other/docs/report.pdf", 1000, 2000);
        const std::string root = dir.pathOf("drive");
        const auto entry = fileEntry(root, {"docs", "report.pdf"}, 7);
        ASSERT_TRUE(entry.identity);
        ASSERT_EQ(::rename(root.c_str(), dir.pathOf("drive-old").c_str()), 0);
        if (asLink)
            dir.symlink(dir.pathOf("other"), "drive");
        else
            ASSERT_EQ(::rename(dir.pathOf("other").c_str(), root.c_str()), 0);
        // With a link the other tree stays where it was; otherwise it now stands at the root path
        // itself, so the listing has to start there.
        const std::string otherTree = asLink ? dir.pathOf("other") : root;
        const auto before = testsupport::checksumListing(otherTree);
        LinuxRemovalFileSystem fileSystem(dir.pathOf("data/Trash"));
        for (const bool permanently : {true, false}) {
            const auto result = permanently ? fileSystem.removePermanently(entry) : fileSystem.moveToTrash(entry);
            ASSERT_FALSE(result) << permanently;
            // The file inside is also a different one, yet the failure names the root: the root is
            // compared before the entry below it is looked at.
            EXPECT_EQ(result.error().kind, RemovalFailureKind::rootChanged) << permanently;
        }
        EXPECT_EQ(testsupport::checksumListing(otherTree), before);
        EXPECT_TRUE(exists(dir.pathOf("drive-old/docs/report.pdf")));
    }
}

// Deeper than PATH_MAX: the Trash is found from the descriptors, and the
// record names the whole path.
TEST_F(LinuxRemovalFileSystemTest, AFileDeeperThanPathMaxGoesToTheTrash)
{
    // Each level adds 201 characters, 200 for the name and one for the slash. With a PATH_MAX of
    // 4096 the loop ends above 4296; from a scan path of 40 characters that takes 22 levels,
    // giving 4462.
    const std::string scan = m_dir.folder("scan");
    std::vector<std::string> components;
    int fd = ::open(scan.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const std::string level(200, 'd');
    std::size_t length = scan.size();
    while (length <= PATH_MAX + 200) {
        // Made relative to the parent's descriptor, because the system refuses a single path
        // string longer than PATH_MAX.
        ASSERT_EQ(::mkdirat(fd, level.c_str(), 0700), 0);
        const int next = ::openat(fd, level.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        // The parent is closed before this check, so a failed open leaves no descriptor behind.
        ASSERT_GE(next, 0);
        fd = next;
        components.push_back(level);
        length += level.size() + 1;
    }
    const int file = ::openat(fd, "deep.txt", O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    ASSERT_GE(file, 0);
    ASSERT_EQ(::write(file, "abc", 3), 3);
    ::close(file);
    ::close(fd);
    components.push_back("deep.txt");
    const auto entry = fileEntry(scan, components, 3);
    ASSERT_GT(entry.path().size(), std::size_t{PATH_MAX});

    EXPECT_EQ(m_fileSystem.trashFor(entry.path(), true).state, TrashState::usable);
    const auto result = m_fileSystem.moveToTrash(entry);
    ASSERT_TRUE(result) << static_cast<int>(result.error().kind) << " " << result.error().error;
    // The Trash path is short whatever the depth of the source, so an ordinary open can read the
    // file again.
    EXPECT_EQ(readText(m_trash + "/files/deep.txt"), "abc");
    const std::string record = readText(m_trash + "/info/deep.txt.trashinfo");
    // Compared without encoding, which holds as long as the temporary path has no character that
    // the record escapes.
    EXPECT_NE(record.find("Path=" + entry.path() + "\n"), std::string::npos);
}

// A folder of many subfolders is listed once: the entries read grow with the
// tree, not with its square (once to look for mount points, once to remove).
TEST_F(LinuxRemovalFileSystemTest, AWideFolderIsListedOnce)
{
    // The tree has 2000 subfolders with one file each, 4000 entries, and two passes read 8000,
    // which is the bound. Listing the wide folder again after each removed subfolder would read
    // about two million.
    const int kSubfolders = 2000;
    const std::string wide = m_dir.folder("scan/wide");
    for (int i = 0; i < kSubfolders; ++i) {
        const std::string name = wide + "/d" + std::to_string(i);
        ASSERT_EQ(::mkdir(name.c_str(), 0700), 0);
        const int fd = ::open((name + "/f").c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    // The counter is static and shared by all instances, so the difference is what counts, not its
    // value.
    const auto before = LinuxRemovalFileSystem::entriesListed();
    ASSERT_TRUE(m_fileSystem.removePermanently(folderEntry(m_dir.pathOf("scan"), {"wide"})));
    EXPECT_FALSE(exists(wide));
    // Each subfolder and its file, twice.
    EXPECT_LE(LinuxRemovalFileSystem::entriesListed() - before, std::uint64_t{4 * kSubfolders});
}

}  // namespace
}  // namespace tdl::platform
