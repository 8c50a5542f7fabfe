/*
 * Checks what a file preview shows and how few bytes it reads to show it. The read tests create
 * real files in a temporary folder and call FilePreviewReader::read directly, the first of them
 * through a content reader that wraps the Posix one and adds up the bytes handed out. The channel
 * tests replace the worker and the main queue by held tasks, so the test itself decides when a
 * file is read and when its answer arrives. One test also records a scan root in process-wide
 * state and has to clear it at its end.
 */
#include "ui/views/preview/FilePreviewReader.h"

#include "platform/api/ScannedRoots.h"
#include "platform/linux/LinuxBulkDirectoryRoot.h"
#include "platform/linux/PosixFileContentReader.h"
#include "support/TempDir.h"
#include "ui/support/UiTestApplication.h"
#include "ui/views/preview/HeldTasks.h"

#include <QImage>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace tdl;
using ui::FilePreviewReader;
using ui::PreviewContent;

namespace {

// The Posix reader, counting the bytes its files hand out.
class CountingContentReader final : public platform::FileContentReader {
public:
    // The counter travels from here: the folder is wrapped, and it wraps each file it opens, so
    // every successful read is added to one total. Errors go back unchanged, so the code under
    // test sees what the Posix reader would have told it.
    foundation::Result<std::unique_ptr<platform::ContentFolder>, platform::FileContentError> openFolder(
        const std::string& path) const override
    {
        auto folder = m_real.openFolder(path);
        if (!folder)
            return foundation::Failure{folder.error()};
        return std::unique_ptr<platform::ContentFolder>(
            std::make_unique<Folder>(std::move(folder).value(), m_bytesRead));
    }

    // The sum over all files opened through this reader since it was made. It is never reset, so a
    // limit for one file needs a reader of its own.
    std::int64_t bytesRead() const { return m_bytesRead->load(); }

private:
    using Counter = std::shared_ptr<std::atomic<std::int64_t>>;

    class File final : public platform::OpenedFileContent {
    public:
        File(std::unique_ptr<platform::OpenedFileContent> real, Counter counter)
            : m_real(std::move(real)), m_counter(std::move(counter))
        {}
        const platform::RegularFileStatus& status() const override { return m_real->status(); }
        foundation::Result<std::size_t, platform::FileContentError> readAt(std::int64_t offset,
                                                                           std::span<std::byte> buffer) override
        {
            // Counts what came back, not what was asked for: a 16 KiB request on a file of 6 bytes
            // adds 6. A failed read adds nothing, and reading the same range twice counts twice.
            auto read = m_real->readAt(offset, buffer);
            if (read)
                *m_counter += static_cast<std::int64_t>(read.value());
            return read;
        }

    private:
        std::unique_ptr<platform::OpenedFileContent> m_real;
        Counter m_counter;
    };

    class Folder final : public platform::ContentFolder {
    public:
        Folder(std::unique_ptr<platform::ContentFolder> real, Counter counter)
            : m_real(std::move(real)), m_counter(std::move(counter))
        {}
        foundation::Result<platform::RegularFileStatus, platform::FileContentError> statRegularFile(
            std::string_view relative) const override
        {
            // A status query is not counted, so a limit of 0 bytes still lets the preview look at
            // what kind of file it has.
            return m_real->statRegularFile(relative);
        }
        foundation::Result<std::unique_ptr<platform::OpenedFileContent>, platform::FileContentError> openRegularFile(
            std::string_view relative) const override
        {
            auto file = m_real->openRegularFile(relative);
            if (!file)
                return foundation::Failure{file.error()};
            return std::unique_ptr<platform::OpenedFileContent>(
                std::make_unique<File>(std::move(file).value(), m_counter));
        }

    private:
        std::unique_ptr<platform::ContentFolder> m_real;
        Counter m_counter;
    };

    platform::PosixFileContentReader m_real;
    // Shared with every folder and file, which may therefore outlive the reader. The pointer also
    // lets the const openFolder lead to a count that changes.
    Counter m_bytesRead = std::make_shared<std::atomic<std::int64_t>>(0);
};

// The checksum PNG puts after each chunk, worked out bit by bit: it starts with all ones and is
// inverted at the end. With a wrong checksum a decoder could refuse the header before it looks at
// the claimed size.
std::uint32_t crc32(const std::string& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    // Unsigned on purpose: where char is signed, a byte such as 0x89 would widen to 0xFFFFFF89 and
    // spoil the upper 24 bits.
    for (unsigned char c : bytes) {
        crc ^= c;
        // The subtraction makes a mask: all ones when the lowest bit is set, else zero. The
        // polynomial is thus mixed in only when a one is shifted out.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// PNG stores its numbers with the highest byte first: 100000 is 0x000186A0 and becomes 00 01 86
// A0. The braces build the string from four characters, so zero bytes are kept.
std::string bigEndian(std::uint32_t value)
{
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

// A PNG whose header claims `width` x `height` true-colour pixels with alpha,
// followed by `padding` bytes that are no image data at all.
std::string claimedPng(std::uint32_t width, std::uint32_t height, std::size_t padding)
{
    // The length 5 is needed because the literal holds NUL bytes; without it the string would end
    // after two. Width, height and these five bytes make 4 + 4 + 5 = 13 bytes of data.
    std::string ihdr = "IHDR" + bigEndian(width) + bigEndian(height) + std::string("\x08\x06\x00\x00\x00", 5);
    std::string png = "\x89PNG\r\n\x1a\n";
    // The length field counts the 13 data bytes only, while the checksum covers the chunk's type
    // and its data, which is why `ihdr` holds both.
    png += bigEndian(13) + ihdr + bigEndian(crc32(ihdr));
    png += std::string(padding, '\0');
    return png;
}

void write(const std::string& path, const std::string& bytes)
{
    // The temporary stream is closed at the end of the statement, so the file is complete when the
    // function returns. NUL bytes are written too, as the string knows its length.
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(FilePreviewReader, ReadsPicturesAndTextHeadsAndDescribesTheRestWithinItsBounds)
{
    uitest::application();
    testsupport::TempDir dir;
    // 640 times the head the preview may read, so reading the whole file would break the byte
    // limit at once.
    write(dir.pathOf("notes.txt"), std::string(10 * 1024 * 1024, 'a'));
    // 16 KiB of text whose last character, "é", would be cut in half.
    write(dir.pathOf("cut.txt"), std::string(FilePreviewReader::kTextHeadBytes - 1, 'b') + "\xC3\xA9" + "tail");
    QImage(16, 8, QImage::Format_RGB32).save(QString::fromStdString(dir.pathOf("shot.png")));
    QImage(3000, 1500, QImage::Format_RGB32).save(QString::fromStdString(dir.pathOf("wide.png")));
    write(dir.pathOf("huge.png"), claimedPng(100000, 100000, 1024 * 1024));
    write(dir.pathOf("data.bin"), std::string(3000, '\x01') + std::string(1, '\0'));
    // Named as text, but not text: a NUL byte, bytes that are not UTF-8, control characters.
    write(dir.pathOf("nul.txt"), std::string("header") + std::string(1, '\0') + "rest");
    // 0xE9 opens a three-byte sequence in UTF-8, and the space after it cannot continue one.
    write(dir.pathOf("latin.log"), "caf\xE9 cr\xE8me \xFF\xFE");
    // Valid UTF-8, but 200 of its 203 characters are control characters.
    write(dir.pathOf("controls.txt"), std::string(200, '\x02') + "abc");
    // Escape, tab, carriage return and form feed appear in real logs: control characters alone
    // must not turn a file into facts.
    write(dir.pathOf("ansi.log"), "\x1B[1mbold\x1B[0m\tline\r\n\f");
    ASSERT_EQ(::mkfifo(dir.pathOf("pipe").c_str(), 0600), 0);
    // A vector picture drawing another file: decoding it would open the FIFO
    // (and wait there for good) or read outside the scanned folders.
    write(dir.pathOf("drawing.svg"),
          "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"64\" "
          "height=\"64\"><image width=\"64\" height=\"64\" xlink:href=\"" +
              dir.pathOf("pipe") + "\"/></svg>");
    // The target would preview as text, so following the link would show in the kind.
    ASSERT_EQ(::symlink(dir.pathOf("notes.txt").c_str(), dir.pathOf("link.txt").c_str()), 0);
    // A folder with a text file's extension: the name alone must not decide.
    ASSERT_EQ(::mkdir(dir.pathOf("folder.txt").c_str(), 0700), 0);

    struct Case {
        const char* name;
        PreviewContent::Kind kind;
        QString facts;  // for facts: the text shown, when it matters
        // An upper bound on the content bytes read; 0 means the content was not touched.
        std::int64_t maxBytesRead;
    };
    const std::int64_t head = FilePreviewReader::kTextHeadBytes;
    const Case cases[] = {
        {"notes.txt", PreviewContent::Kind::text, {}, head},
        {"cut.txt", PreviewContent::Kind::text, {}, head},
        {"shot.png", PreviewContent::Kind::image, {}, 64 * 1024},
        {"wide.png", PreviewContent::Kind::image, {}, 10 * 1024 * 1024},
        // The header claims 40 GB of pixels: described, never decoded.
        {"huge.png", PreviewContent::Kind::facts, {}, 64 * 1024},
        {"data.bin", PreviewContent::Kind::facts, {}, head},
        {"nul.txt", PreviewContent::Kind::facts, {}, head},
        {"latin.log", PreviewContent::Kind::facts, {}, head},
        {"controls.txt", PreviewContent::Kind::facts, {}, head},
        {"ansi.log", PreviewContent::Kind::text, {}, head},
        {"drawing.svg", PreviewContent::Kind::facts, {}, head},
        // A FIFO would block an open for reading for good: it is never opened.
        {"pipe", PreviewContent::Kind::facts, QStringLiteral("Not a regular file: it is not previewed."), 0},
        {"link.txt", PreviewContent::Kind::facts, QStringLiteral("Symbolic link: it is not followed."), 0},
        {"folder.txt", PreviewContent::Kind::facts, QStringLiteral("Not a regular file: it is not previewed."), 0},
        {"gone.txt", PreviewContent::Kind::facts, QStringLiteral("The file is no longer there."), 0},
    };
    for (const Case& c : cases) {
        // A new reader for each case, so that its total belongs to this file alone.
        CountingContentReader files;
        const PreviewContent content = FilePreviewReader::read(files, dir.pathOf(c.name), QSize(1024, 1024));
        EXPECT_EQ(content.kind, c.kind) << c.name;
        // An empty text in the table means that the wording is not compared, only the kind.
        if (!c.facts.isEmpty()) {
            EXPECT_EQ(content.facts, c.facts) << c.name;
        }
        EXPECT_LE(files.bytesRead(), c.maxBytesRead) << c.name;
    }

    CountingContentReader files;
    const PreviewContent text = FilePreviewReader::read(files, dir.pathOf("notes.txt"), QSize(1024, 1024));
    EXPECT_EQ(text.text, QString(16 * 1024, QLatin1Char('a')));
    // The size is that of the whole file, not of the head that is shown.
    EXPECT_EQ(text.size, 10 * 1024 * 1024);
    // The head ends between the two bytes of "é". The lone first byte is dropped, which leaves one
    // character less than the head has bytes.
    const PreviewContent cut = FilePreviewReader::read(files, dir.pathOf("cut.txt"), QSize(1024, 1024));
    EXPECT_EQ(cut.text, QString(FilePreviewReader::kTextHeadBytes - 1, QLatin1Char('b')))
        << "half a character became a replacement mark";
    EXPECT_EQ(FilePreviewReader::read(files, dir.pathOf("shot.png"), QSize(1024, 1024)).image.size(), QSize(16, 8));
    // The width decides the scale: 1500 * 1024 / 3000 = 512. The 16 x 8 picture above fits already
    // and is not enlarged.
    EXPECT_EQ(FilePreviewReader::read(files, dir.pathOf("wide.png"), QSize(1024, 1024)).image.size(), QSize(1024, 512));
    // The header takes 8 + 4 + 17 + 4 = 33 bytes and the padding 1048576, so the file has 1048609
    // bytes, shown as 1.05 MB in decimal units.
    const PreviewContent huge = FilePreviewReader::read(files, dir.pathOf("huge.png"), QSize(1024, 1024));
    EXPECT_TRUE(huge.image.isNull());
    EXPECT_TRUE(huge.facts.contains(QStringLiteral("1.05 MB"))) << huge.facts.toStdString();
    // 3000 bytes and one NUL: the size is exact, the text rounds it to 3 KB.
    const PreviewContent data = FilePreviewReader::read(files, dir.pathOf("data.bin"), QSize(1024, 1024));
    EXPECT_EQ(data.size, 3001);
    EXPECT_TRUE(data.facts.endsWith(QStringLiteral("\n3 KB"))) << data.facts.toStdString();
}

// The preview reads the scanned file from its scan root: a parent folder
// swapped for a link after the scan shows nothing of the outside file under
// the scanned name, and a preview leaves the file's access time as it was.
TEST(FilePreviewReader, ReadsBelowTheScanRootOnlyAndLeavesTheAccessTime)
{
    testsupport::TempDir dir;
    dir.fileWithContent("root/sub/note.txt", "inside");
    dir.fileWithContent("outside/note.txt", "OUTSIDE");
    // Long past on purpose: with the relatime mount option Linux moves an access time on a read
    // once it is more than a day old, so an ordinary read would show here.
    constexpr std::int64_t k2020 = 1'580'000'000;
    dir.setTimes("root/sub/note.txt", k2020, k2020 - 100'000);
    auto opened = platform::LinuxBulkDirectoryRoot::open(dir.pathOf("root"));
    // Both are needed before the next line dereferences them; the assertion ends the test
    // otherwise.
    ASSERT_TRUE(opened && opened.value()->identity());
    // Recorded while `sub` is still the real folder; the swap comes later, as it would after a
    // scan.
    platform::ScannedRoots::record(dir.pathOf("root"), *opened.value()->identity());
    const platform::PosixFileContentReader files;
    const std::string file = dir.pathOf("root/sub/note.txt");

    const PreviewContent shown = FilePreviewReader::read(files, file, QSize(64, 64));
    EXPECT_EQ(shown.text, QStringLiteral("inside"));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_atim.tv_sec, k2020) << "the preview's read moved the access time";

    // The path asked for stays the same, but resolved in the ordinary way it now leads to
    // outside/note.txt, which exists and is readable. An empty preview therefore comes from
    // refusing the link, not from a missing file.
    ASSERT_EQ(::rename(dir.pathOf("root/sub").c_str(), dir.pathOf("root/sub.old").c_str()), 0);
    dir.symlink(dir.pathOf("outside"), "root/sub");
    const PreviewContent swapped = FilePreviewReader::read(files, file, QSize(64, 64));
    EXPECT_FALSE(swapped.opened);
    EXPECT_FALSE(swapped.text.contains(QStringLiteral("OUTSIDE")));
    // The recorded roots are shared by the whole process; left in place they would reach the tests
    // that run later.
    platform::ScannedRoots::clear();
}

TEST(FilePreviewReader, M2tsIsDecidedByTheExactExtension)
{
    // The path's text alone decides. Case matters, a name without a dot or with only a leading one
    // has no extension, and a slash at the end is ignored.
    const std::pair<const char*, bool> cases[] = {
        {"/v/movie.m2ts", true}, {"/v/movie.M2TS", false}, {"/v/movie.mts", false},
        {"/v/m2ts", false},      {"/v/.m2ts", false},      {"/v/a.m2ts/", true},
    };
    for (const auto& [path, m2ts] : cases)
        EXPECT_EQ(FilePreviewReader::isM2ts(path), m2ts) << path;
}

// Two reads on one channel, A then B, whatever order the worker runs them
// and the main queue delivers their answers: only B's answer is shown.
TEST(FilePreviewReaderChannel, OnlyTheLastReadAskedForIsAnswered)
{
    uitest::application();
    testsupport::TempDir dir;
    write(dir.pathOf("a.txt"), "first");
    write(dir.pathOf("b.txt"), "second");

    enum class Order {
        aReadBeforeBAsked,  // A's answer waits on the main queue when B is asked for
        workerRunsBFirst,
        answersArriveBThenA,
    };
    for (const Order order : {Order::aReadBeforeBAsked, Order::workerRunsBFirst, Order::answersArriveBThenA}) {
        // Nothing runs by itself: a read waits in `worker` and an answer in `main` until the test
        // lets it go.
        auto worker = std::make_shared<uitest::HeldTasks>();
        auto main = std::make_shared<uitest::HeldTasks>();
        auto reader =
            std::make_shared<FilePreviewReader>(std::make_shared<platform::PosixFileContentReader>(), worker, main);
        FilePreviewReader::Channel channel(reader);
        std::vector<QString> shown;
        const auto record = [&shown](const PreviewContent& content) { shown.push_back(content.text); };
        channel.read(dir.pathOf("a.txt"), QSize(64, 64), record);
        // A's file is read and its answer queued before B is asked for, so skipping the read
        // cannot help: the answer has to be dropped on delivery.
        if (order == Order::aReadBeforeBAsked)
            worker->runAll();
        channel.read(dir.pathOf("b.txt"), QSize(64, 64), record);
        if (order == Order::workerRunsBFirst) {
            // B is the newest task, so it is read first and A after it; the later read must not
            // win.
            worker->runNewest();
            worker->runAll();
        } else {
            worker->runAll();
        }
        // Newest first delivers B and then A, so taking whatever arrives last would show "first".
        // The loop makes no assumption about how many answers wait.
        if (order == Order::answersArriveBThenA)
            while (main->size() > 0)
                main->runNewest();
        else
            main->runAll();
        // The whole list is compared: B is answered exactly once and A not at all, not even for a
        // moment before B.
        EXPECT_EQ(shown, std::vector<QString>{QStringLiteral("second")}) << static_cast<int>(order);
    }
}

TEST(FilePreviewReaderChannel, DropsEveryAnswerOnceGone)
{
    uitest::application();
    testsupport::TempDir dir;
    write(dir.pathOf("a.txt"), "first");
    auto worker = std::make_shared<uitest::HeldTasks>();
    auto main = std::make_shared<uitest::HeldTasks>();
    auto reader =
        std::make_shared<FilePreviewReader>(std::make_shared<platform::PosixFileContentReader>(), worker, main);
    int answers = 0;
    {
        // The channel dies at the end of the block with its answer already waiting in `main`. The
        // reader lives on, so it is the end of the channel that must silence the callback.
        FilePreviewReader::Channel channel(reader);
        channel.read(dir.pathOf("a.txt"), QSize(64, 64), [&answers](const PreviewContent&) { ++answers; });
        worker->runAll();
    }
    main->runAll();
    EXPECT_EQ(answers, 0);

    FilePreviewReader::Channel channel(reader);
    channel.read(dir.pathOf("a.txt"), QSize(64, 64), [&answers](const PreviewContent&) { ++answers; });
    // This time the channel stays alive and is cleared before the worker has read anything; the
    // read asked for earlier must still give no answer.
    channel.clear();
    worker->runAll();
    main->runAll();
    EXPECT_EQ(answers, 0);
}

}  // namespace
