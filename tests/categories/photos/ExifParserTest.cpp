/*
 * JPEG files and bare TIFF blocks are given to the parser, which must answer with the local time
 * of the DateTimeOriginal tag or with nothing. A few photos come from fixture files; the others
 * are put together in memory, where TiffBuilder makes the tag tables, jpegWithExif() wraps them
 * and jpegDate() parses the result. Wrong lengths, counts and offsets have to end in nullopt, not
 * in a date taken from the wrong bytes. The last test changes the process's time zone and must put
 * it back, as the expected dates are local times.
 */
#include "categories/photos/ExifParser.h"

#include "PhotoTestSupport.h"
#include "platform/linux/PosixFileContentReader.h"
#include "support/MemoryFileContent.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace tdl::categories {
namespace {

using namespace testing;
using testsupport::MemoryFileContent;

// A file that the parser refuses and one without a usable date both come out as nullopt, so a case
// cannot tell them apart.
std::optional<Date> jpegDate(const std::string& bytes)
{
    MemoryFileContent file(bytes);
    auto exif = ExifParser::create(file);
    return exif ? std::optional(exif->creationDate()) : std::nullopt;
}

// Computed once at program start in the time zone then in force, so it matches parsed dates only
// while TZ keeps that value.
const Date kTaken = localTime(2019, 5, 4, 13, 45, 10);

TEST(ExifParserTest, PhotosWrittenByExiftoolInBothByteOrders)
{
    struct Case {
        const char* file;
        std::optional<Date> expected;
    } cases[] = {
        {"ii.jpg", kTaken},            // little-endian, JFIF first, a 1st IFD with a thumbnail
        {"mm.jpg", kTaken},            // big-endian
        {"nodate.jpg", std::nullopt},  // EXIF without DateTimeOriginal
        {"noexif.jpg", std::nullopt},  // ImageMagick's JFIF only
        {"ii.heic", std::nullopt},     // not a JPEG
    };
    platform::PosixFileContentReader files;
    for (const auto& c : cases) {
        auto opened = files.openRegularFile(fixturePath(c.file));
        // A fixture that cannot be opened ends the test here, because its value is dereferenced
        // next.
        ASSERT_TRUE(opened.ok()) << c.file;
        auto exif = ExifParser::create(*opened.value());
        EXPECT_EQ(exif ? std::optional(exif->creationDate()) : std::nullopt, c.expected) << c.file;
    }
}

TEST(ExifParserTest, OnlyTheAppSegmentsAfterTheStartOfImageAreWalked)
{
    const std::string photo = fixtureBytes("ii.jpg");
    // The cases below insert segments right after these two bytes, so they would mean nothing if
    // the photo began differently.
    ASSERT_EQ(photo.substr(0, 2), "\xFF\xD8");
    const std::string afterSoi = photo.substr(2);
    // The explicit length keeps the zero byte after the name, where a plain literal would be cut:
    // 28 characters, that zero, 12 characters of XML and the closing zero make 42.
    const std::string xmp = segment(0xFFE1, std::string("http://ns.adobe.com/xap/1.0/\0<x:xmpmeta/>", 42));
    // A segment's length counts its own two bytes, so 0 and 1 are impossible values and end the
    // walk. The quantisation table ends it too, although a whole EXIF segment follows.
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<Date> expected;
    } cases[] = {
        {"an XMP APP1 before the EXIF one", "\xFF\xD8" + xmp + afterSoi, kTaken},
        {"an ICC APP2 before", "\xFF\xD8" + segment(0xFFE2, "ICC_PROFILE") + afterSoi, kTaken},
        {"a quantisation table first", "\xFF\xD8" + segment(0xFFDB, std::string(65, '\1')) + afterSoi, std::nullopt},
        {"an APPn of length 0", std::string("\xFF\xD8\xFF\xE0\0\0", 6) + afterSoi, std::nullopt},
        {"an APPn of length 1", std::string("\xFF\xD8\xFF\xE0\0\x01", 6) + afterSoi, std::nullopt},
        {"no start of image", "\xFF\xD9" + afterSoi, std::nullopt},
        {"cut inside the Exif IFD", photo.substr(0, 0xD0), std::nullopt},
        {"cut inside the segment walk", photo.substr(0, 21), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(jpegDate(c.bytes), c.expected) << c.name;
}

TEST(ExifParserTest, TagTables)
{
    using Entry = TiffBuilder::Entry;
    const Entry date = TiffBuilder::dateTimeOriginal("2019:05:04 13:45:10");
    // The date takes 19 characters; a fraction or zone after them is ignored and the time is still
    // read as local. Where a case refuses the type or the count, the text itself stays valid, so
    // that one field decides.
    struct Case {
        const char* name;
        std::function<void(TiffBuilder&)> edit;
        std::optional<Date> expected;
    } cases[] = {
        {"little-endian", [&](TiffBuilder& t) { t.exif = {date}; }, kTaken},
        {"big-endian",
         [&](TiffBuilder& t) {
             t.bigEndian = true;
             t.exif = {date};
         },
         kTaken},
        {"text after the seconds",
         [](TiffBuilder& t) { t.exif = {TiffBuilder::dateTimeOriginal("2019:05:04 13:45:10.25+02:00")}; }, kTaken},
        {"all zeros", [](TiffBuilder& t) { t.exif = {TiffBuilder::dateTimeOriginal("0000:00:00 00:00:00")}; },
         std::nullopt},
        {"all blanks", [](TiffBuilder& t) { t.exif = {TiffBuilder::dateTimeOriginal("                   ")}; },
         std::nullopt},
        {"type undefined",
         [&](TiffBuilder& t) {
             Entry e = date;
             e.type = 7;
             t.exif = {e};
         },
         std::nullopt},
        {"count 0",
         [&](TiffBuilder& t) {
             Entry e = date;
             e.count = 0;
             t.exif = {e};
         },
         std::nullopt},
        {"in the 0th IFD only", [&](TiffBuilder& t) { t.ifd0.push_back(date); }, std::nullopt},
        {"the first of two date tags",
         [&](TiffBuilder& t) {
             // Both dates are valid, so the result shows which entry wins: the first, not the 2001
             // one.
             t.exif = {date, TiffBuilder::dateTimeOriginal("2001:01:01 00:00:00")};
         },
         kTaken},
        {"an Interoperability IFD",
         [&](TiffBuilder& t) {
             t.exif = {date};
             t.interop = {TiffBuilder::ascii(1, "R98")};
         },
         kTaken},
        {"a 1st IFD",
         [&](TiffBuilder& t) {
             t.exif = {date};
             t.ifd1 = {Entry{0x0103, 3, 1, std::string("\x06\0", 2), std::nullopt}};
         },
         kTaken},
        {"a 1st IFD link past the end of the file",
         [&](TiffBuilder& t) {
             t.exif = {date};
             // The link points 16777215 bytes into a file that is far shorter. The whole block is
             // refused, even though the Exif IFD holds an intact date.
             t.nextIfdOverride = 0x00FFFFFF;
         },
         std::nullopt},
        {"the 0th IFD at offset 20, its 1st IFD link after its entries",
         [&](TiffBuilder& t) {
             // The table does not follow the 8-byte header directly here, so the link to the 1st
             // IFD has to be found from the table's own start.
             t.ifd0Offset = 20;
             t.exif = {date};
             t.ifd1 = {TiffBuilder::ascii(0x0131, "x")};
         },
         kTaken},
    };
    for (const auto& c : cases) {
        // Each case edits a new builder, so no change reaches the next one.
        TiffBuilder tiff;
        c.edit(tiff);
        EXPECT_EQ(jpegDate(jpegWithExif(tiff.build())), c.expected) << c.name;
    }
}

// A value must lie inside its APP1 segment: one placed after the segment
// (in the image data) used to be read whenever its count was 8192 or less.
TEST(ExifParserTest, ValuesOutsideTheirSegmentAreNotRead)
{
    const std::string text("2019:05:04 13:45:10\0", 20);
    TiffBuilder tiff;
    // The entry has a raw value field instead of data, with 0 as a placeholder. The field takes
    // four bytes whatever it holds, so the size measured by the first build is still right once
    // the offset is filled in.
    tiff.exif = {TiffBuilder::Entry{0x9003, 2, 20, {}, 0}};
    const auto size = static_cast<std::uint32_t>(tiff.build().size());
    tiff.exif.front().rawValueField = size;  // right after the TIFF structure
    EXPECT_EQ(jpegDate(jpegWithExif(tiff.build() + text)), kTaken) << "the text ends the segment";
    EXPECT_EQ(jpegDate(jpegWithExif(tiff.build(), text)), std::nullopt) << "the text follows the segment";
    // A count that runs past the segment makes the value an error, though
    // every byte the reader would look at (the first 256) lies inside: only
    // the value's own bound stops it, not the bound of the read.
    tiff.exif.front().count = 100000;
    // Text and blanks put 320 bytes into the segment from the offset on: more than the 256 looked
    // at, far fewer than the count of 100000.
    EXPECT_EQ(jpegDate(jpegWithExif(tiff.build() + text + std::string(300, ' '))), std::nullopt)
        << "a count past the segment";
}

// Positions are 64-bit: an offset that wraps around 2^32 used to land at the
// start of the file (here on a date text in an APP0 segment).
TEST(ExifParserTest, OffsetsDoNotWrapAround32Bits)
{
    const std::string app0 = segment(0xFFE0, std::string("2019:05:04 13:45:10\0", 20));
    // Where the TIFF header lies: 2 bytes for the start of image, the APP0 segment, then 10 for
    // the APP1 marker, its length and the Exif name with two zeros.
    const std::uint64_t tiffBase = 2 + app0.size() + 10;
    TiffBuilder tiff;
    // This offset plus tiffBase is 2^32 + 6. Cut to 32 bits it would be 6, where the APP0 text
    // begins after the start of image, marker and length (2 + 2 + 2); in 64 bits it lies far past
    // the end of the file.
    tiff.exif = {TiffBuilder::Entry{0x9003, 2, 20, {}, static_cast<std::uint32_t>((1ull << 32) - tiffBase + 6)}};
    const std::string file =
        "\xFF\xD8" + app0 + segment(0xFFE1, std::string("Exif\0\0", 6) + tiff.build()) + "\xFF\xD9";
    EXPECT_EQ(jpegDate(file), std::nullopt);
}

TEST(ExifParserTest, BlocksAtAGivenPositionAreBoundedByTheirEndAndTheFile)
{
    TiffBuilder tiff;
    tiff.exif = {TiffBuilder::dateTimeOriginal("2019:05:04 13:45:10")};
    const std::string block = tiff.build();
    TiffBuilder longText;
    longText.exif = {TiffBuilder::dateTimeOriginal("2019:05:04 13:45:10" + std::string(10000, ' '))};
    const std::string longBlock = longText.build();
    const std::uint64_t far = (1ull << 32) + 16;  // above 4 GiB
    struct Case {
        const char* name;
        std::uint64_t position;
        std::string bytes;
        std::uint64_t blockEnd;
        std::optional<Date> expected;
    } cases[] = {
        {"above 4 GiB", far, block, far + block.size(), kTaken},
        {"a value of 10 000 bytes inside its block", 100, longBlock, 100 + longBlock.size(), kTaken},
        {"the block ending before the date text", 100, block, 100 + block.size() - 5, std::nullopt},
        {"a block end past the file", 100, block, ~0ull, kTaken},
        {"the header past the end of the file", far + 4090, block, ~0ull, std::nullopt},
    };
    for (const auto& c : cases) {
        MemoryFileContent file(far + 4096);
        // A position in the last 96 bytes leaves no room for the block, so the block is stored at
        // far instead. The parser still gets far + 4090, where 6 bytes remain, fewer than the 8 of
        // a TIFF header.
        file.place(c.position > far + 4000 ? far : c.position, c.bytes);
        // This form starts at a TIFF header at the given position, with no JPEG segments around
        // it.
        auto exif = ExifParser::create(file, c.position, c.blockEnd);
        EXPECT_EQ(exif ? std::optional(exif->creationDate()) : std::nullopt, c.expected) << c.name;
        // The limit leaves room for the value of 10 000 bytes but not for a search through a file
        // of more than 4 GiB.
        EXPECT_LT(file.bytesRead(), 20000u) << c.name;
    }
}

TEST(ExifParserTest, DatesAreLocalCalendarTimeWithTheSystemsDaylightSaving)
{
    const char* before = std::getenv("TZ");
    // Copied because setenv may invalidate the text that getenv returned; afterwards the pointer
    // is only tested for null.
    const std::string saved = before ? before : "";
    ::setenv("TZ", "Europe/Berlin", 1);
    ::tzset();
    using std::chrono::hours;
    using std::chrono::sys_days;
    using namespace std::chrono_literals;
    EXPECT_EQ(ExifParser::parseDateTime("2019:07:01 12:00:00"), Date(sys_days(std::chrono::year(2019) / 7 / 1) + 10h))
        << "summer time, UTC+2";
    EXPECT_EQ(ExifParser::parseDateTime("2019:01:01 12:00:00"), Date(sys_days(std::chrono::year(2019) / 1 / 1) + 11h))
        << "winter time, UTC+1";
    EXPECT_EQ(ExifParser::parseDateTime("2019-01-01 12:00:00"), std::nullopt);
    // Years the clock cannot hold (it counts nanoseconds in 64 bits).
    EXPECT_EQ(ExifParser::parseDateTime("0000:01:01 00:00:00"), std::nullopt);
    EXPECT_EQ(ExifParser::parseDateTime("9999:12:31 23:59:59"), std::nullopt);
    // Signed 64-bit nanoseconds reach about 292 years to either side of 1970, so 1900 fits while
    // the years 0 and 9999 do not.
    EXPECT_NE(ExifParser::parseDateTime("1900:01:01 00:00:00"), std::nullopt);
    // An unset TZ is not the same as an empty one, so it is removed if it was not there before.
    // The checks above are all EXPECT, so a failed one still gets here.
    if (before)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

}  // namespace
}  // namespace tdl::categories
