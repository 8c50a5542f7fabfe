/*
 * Unpacks small zip archives built on the spot and checks the outcome together with what is on
 * disk afterwards. Each test has its own temporary folder with the archive and an empty "dest"
 * side by side, and the unpacker works on open descriptors for the two. Refusals are told apart by
 * their UnpackFailure value, so a case fails if the archive is turned down for another reason than
 * the one it was built for.
 */
#include "platform/linux/downloader/ContentArchiveUnpacker.h"
#include "ContentZipWriter.h"
#include "platform/linux/UniqueFd.h"
#include "support/TempDir.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>

namespace tdl::platform {
namespace {

using testsupport::makeZip;
using testsupport::TempDir;
using testsupport::ZipEntry;

// Every path below `root`, relative and sorted; links are listed, not followed.
std::vector<std::string> listing(const std::string& root)
{
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        paths.push_back(std::filesystem::relative(entry.path(), root).string());
    // Directory iteration has no fixed order, so the paths are sorted to compare with a literal
    // list.
    std::sort(paths.begin(), paths.end());
    return paths;
}

struct Unpacked {
    foundation::Result<foundation::Ok, UnpackFailure> outcome;
    std::vector<std::string> everything;  // below the test folder, the archive and "dest" included
};

// Listing the parent of "dest" makes a file written one level too high show up as an extra path.
// makeZip() deletes its scratch file before returning, so that never appears in the list.
Unpacked unpackInto(TempDir& dir, const std::vector<ZipEntry>& entries, ArchiveLimits limits = {})
{
    const std::string archive = dir.fileWithContent("archive.zip", makeZip(dir.path(), entries));
    dir.folder("dest");
    UniqueFd archiveFd(::open(archive.c_str(), O_RDONLY | O_CLOEXEC));
    UniqueFd destination(::open(dir.pathOf("dest").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The unpacker gets bare descriptors, so both UniqueFd objects have to stay alive until it
    // returns.
    auto outcome = ContentArchiveUnpacker::unpack(archiveFd.get(), destination.get(), limits);
    return {std::move(outcome), listing(dir.path())};
}

TEST(ContentArchiveUnpacker, UnpacksFilesAndFoldersBelowTheDestination)
{
    TempDir dir;
    // There is no entry for "img/a": the unpacker has to create that folder itself for b.png.
    const auto result = unpackInto(dir, {{"index.html", "<p>hi</p>"}, {"img/", ""}, {"img/a/b.png", "png"}});
    ASSERT_TRUE(result.outcome.ok());
    EXPECT_EQ(result.everything,
              (std::vector<std::string>{"archive.zip", "dest", "dest/img", "dest/img/a", "dest/img/a/b.png",
                                        "dest/index.html"}));
    struct stat st {};
    ASSERT_EQ(::stat(dir.pathOf("dest/img/a/b.png").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0111, 0u) << "nothing unpacked is executable";
}

TEST(ContentArchiveUnpacker, RefusesUnsafeArchivesBeforeWritingAnything)
{
    // These 2 MiB of zeros deflate to very little, so the archive stays small while the unpacked
    // entry is twice the 1 MiB cap set below.
    const std::string zeros(2 << 20, '\0');
    // Several cases put a harmless index.html before the bad entry. An unpacker that checked each
    // entry only as it came to it would have written that file by the time it refused.
    const struct Case {
        const char* what;
        std::vector<ZipEntry> entries;
        UnpackFailure failure;
    } cases[] = {
        {"parent component", {{"index.html", "ok"}, {"../escaped.txt", "x"}}, UnpackFailure::unsafeName},
        {"parent inside", {{"a/../../escaped.txt", "x"}}, UnpackFailure::unsafeName},
        {"absolute name", {{"index.html", "ok"}, {"/tmp/escaped.txt", "x"}}, UnpackFailure::unsafeName},
        {"empty component", {{"a//b.txt", "x"}}, UnpackFailure::unsafeName},
        {"link entry", {{"index.html", "ok"}, {"link", "/etc", true}}, UnpackFailure::linkEntry},
        {"link then write through it", {{"up", "..", true}, {"up/escaped.txt", "x"}}, UnpackFailure::linkEntry},
        {"entry over its cap", {{"index.html", "ok"}, {"bomb.bin", zeros}}, UnpackFailure::entryTooLarge},
    };
    ArchiveLimits limits;
    limits.maxEntryBytes = 1 << 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const auto result = unpackInto(dir, c.entries, limits);
        ASSERT_FALSE(result.outcome.ok());
        EXPECT_EQ(result.outcome.error(), c.failure);
        // Only the archive and the still empty destination may be there, so the names, links and
        // sizes must be judged before the first write.
        EXPECT_EQ(result.everything, (std::vector<std::string>{"archive.zip", "dest"}));
    }
}

TEST(ContentArchiveUnpacker, StopsAtTheCapOnTheWholeContent)
{
    TempDir dir;
    ArchiveLimits limits;
    limits.maxEntryBytes = 1 << 20;
    limits.maxTotalBytes = (1 << 20) + 10;
    // Each chunk is 716,800 bytes and passes the entry cap of 1,048,576. Together they make
    // 1,433,600, over the total cap of 1,048,586, so only the sum can cause the refusal.
    const std::string chunk(700 << 10, 'z');
    const auto result = unpackInto(dir, {{"a.bin", chunk}, {"b.bin", chunk}}, limits);
    ASSERT_FALSE(result.outcome.ok());
    EXPECT_EQ(result.outcome.error(), UnpackFailure::contentTooLarge);
}

TEST(ContentArchiveUnpacker, ANameMetTwiceFailsInsteadOfOverwriting)
{
    TempDir dir;
    const auto result = unpackInto(dir, {{"index.html", "first"}, {"index.html", "second"}});
    ASSERT_FALSE(result.outcome.ok());
    // Both names are harmless in themselves, so the clash is reported as a failed write and not as
    // an unsafe name.
    EXPECT_EQ(result.outcome.error(), UnpackFailure::writeFailed);
}

TEST(ContentArchiveUnpacker, AFileThatIsNoArchiveIsUnreadable)
{
    TempDir dir;
    const std::string archive = dir.fileWithContent("archive.zip", "not a zip at all");
    dir.folder("dest");
    UniqueFd archiveFd(::open(archive.c_str(), O_RDONLY | O_CLOEXEC));
    UniqueFd destination(::open(dir.pathOf("dest").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const auto outcome = ContentArchiveUnpacker::unpack(archiveFd.get(), destination.get(), {});
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.error(), UnpackFailure::unreadableArchive);
}

}  // namespace
}  // namespace tdl::platform
