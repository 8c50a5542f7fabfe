#include "categories/photos/IsoBmffParser.h"

#include "PhotoTestSupport.h"
#include "platform/linux/PosixFileContentReader.h"
#include "support/MemoryFileContent.h"

#include <gtest/gtest.h>

#include <functional>

namespace tdl::categories {
namespace {

using namespace testing;
using testsupport::MemoryFileContent;

std::optional<Date> heifDate(const std::string& bytes)
{
    MemoryFileContent file(bytes);
    auto heif = IsoBmffParser::initWithFile(file);
    return heif ? std::optional(heif->creationDate()) : std::nullopt;
}

const Date kTaken = localTime(2019, 5, 4, 13, 45, 10);

std::string tiffWithDate(bool bigEndian = false)
{
    TiffBuilder tiff;
    tiff.bigEndian = bigEndian;
    tiff.exif = {TiffBuilder::dateTimeOriginal("2019:05:04 13:45:10")};
    return tiff.build();
}

TEST(IsoBmffParserTest, PhotosWrittenByHeifEncAndExiftool)
{
    struct Case {
        const char* file;
        std::optional<Date> expected;
    } cases[] = {
        // heif-enc copies the JPEG's EXIF block with its TIFF header right after the offset field.
        {"ii.heic", localTime(2021, 11, 20, 8, 15, 42)},
        {"thumbnail-ii.heic", localTime(2021, 11, 20, 8, 15, 42)},
        // exiftool writes "Exif" and two 0 bytes before a big-endian block.
        {"mm.heic", localTime(2021, 11, 20, 8, 15, 43)},
        {"nodate.heic", std::nullopt},  // an Exif item without DateTimeOriginal
        {"plain.heic", std::nullopt},   // no Exif item
        {"ii.jpg", std::nullopt},
    };
    platform::PosixFileContentReader files;
    for (const auto& c : cases) {
        auto opened = files.openRegularFile(fixturePath(c.file));
        ASSERT_TRUE(opened.ok()) << c.file;
        auto heif = IsoBmffParser::initWithFile(*opened.value());
        EXPECT_EQ(heif ? std::optional(heif->creationDate()) : std::nullopt, c.expected) << c.file;
    }
}

TEST(IsoBmffParserTest, BoxLayouts)
{
    const std::string item = exifItem(tiffWithDate());
    const std::string image(32, '\x2A');
    const std::string payload = image + item;
    const auto itemSize = static_cast<std::uint32_t>(item.size());
    // 'iloc' of version 1 with a 4-byte base offset: 4-byte offsets and lengths.
    auto ilocV1 = [&](std::uint32_t base, std::uint32_t extentOffset) {
        return fullBox("iloc", 1,
                       std::string("\x44\x40", 2) + be16(1) + be16(2) + be16(0) + be16(0) + be32(base) + be16(1) +
                           be32(extentOffset) + be32(itemSize));
    };
    // 'iloc' of version 2: 4-byte count and item IDs, 8-byte offsets.
    auto ilocV2 = [&](std::uint32_t offset) {
        return fullBox("iloc", 2,
                       std::string("\x84\x00", 2) + be32(1) + be32(70000) + be16(0) + be16(0) + be16(1) + be64(offset) +
                           be32(itemSize));
    };
    auto infeV3 = [](std::uint32_t id, std::string_view type) {
        return fullBox("infe", 3, be32(id) + be16(0) + std::string(type));
    };
    struct Case {
        const char* name;
        std::string file;
        std::optional<Date> expected;
    } cases[] = {
        {"the usual layout", heifWithExif(item), kTaken},
        {"a big-endian block without the Exif name", heifWithExif(exifItem(tiffWithDate(true), false)), kTaken},
        {"'meta' without a full-box header",
         heifFile(payload,
                  [&](std::uint32_t mdat) {
                      return box("meta", hdlr() + ilocV0({{2, mdat + 32, itemSize}}) + iinf({infe(2, "Exif")}));
                  }),
         kTaken},
        {"the later of two Exif entries",
         heifFile(payload,
                  [&](std::uint32_t mdat) {
                      return fullBox("meta", 0,
                                     hdlr() + ilocV0({{1, 0, 8}, {2, mdat + 32, itemSize}}) +
                                         iinf({infe(1, "Exif"), infe(2, "Exif")}));
                  }),
         kTaken},
        {"the later of two 'iloc' boxes",
         heifFile(payload,
                  [&](std::uint32_t mdat) {
                      return fullBox("meta", 0,
                                     hdlr() + ilocV0({{2, 0, 8}}) + iinf({infe(2, "Exif")}) +
                                         ilocV0({{2, mdat + 32, itemSize}}));
                  }),
         kTaken},
        {"'iloc' version 1 adds the base offset",
         heifFile(payload,
                  [&](std::uint32_t mdat) {
                      return fullBox("meta", 0, hdlr() + ilocV1(mdat, 32) + iinf({infe(2, "Exif")}));
                  }),
         kTaken},
        {"'iloc' version 2 with 4-byte item IDs",
         heifFile(payload,
                  [&](std::uint32_t mdat) {
                      return fullBox("meta", 0, hdlr() + ilocV2(mdat + 32) + iinf({infeV3(70000, "Exif")}));
                  }),
         kTaken},
        {"entries of version 1 carry no type",
         heifFile(payload,
                  [&](std::uint32_t mdat) {
                      return fullBox("meta", 0,
                                     hdlr() + ilocV0({{2, mdat + 32, itemSize}}) +
                                         iinf({fullBox("infe", 1, be16(2) + be16(0) + "Exif")}));
                  }),
         std::nullopt},
        {"no 'iloc' item for the Exif entry",
         heifFile(payload,
                  [&](std::uint32_t mdat) {
                      return fullBox("meta", 0, hdlr() + ilocV0({{1, mdat + 32, itemSize}}) + iinf({infe(2, "Exif")}));
                  }),
         std::nullopt},
        {"a first box other than 'ftyp'", box("free", "") + heifWithExif(item), std::nullopt},
        {"shorter than 8 bytes",
         std::string("\0\0\0\x08"
                     "ft",
                     6),
         std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(heifDate(c.file), c.expected) << c.name;
}

TEST(IsoBmffParserTest, A64BitBoxSizeIsPassedOverExactly)
{
    // The same file with a 16-byte-header 'free' box in front of 'meta' (the
    // item offsets move with it).
    const std::string item = exifItem(tiffWithDate());
    const std::string freeBox = be32(1) + "free" + be64(16 + 5) + "xxxxx";
    const std::string file = heifFile(item, [&](std::uint32_t mdat) {
        return freeBox +
            fullBox("meta", 0,
                    hdlr() + ilocV0({{2, mdat, static_cast<std::uint32_t>(item.size())}}) + iinf({infe(2, "Exif")}));
    });
    EXPECT_EQ(heifDate(file), kTaken);
}

// Crafted boxes: every count bounded by the bytes left in its box, every box
// by its parent and the file, nothing past the end of the file read as zeros.
TEST(IsoBmffParserTest, CraftedBoxesEndTheWalkWithoutADate)
{
    const std::string item = exifItem(tiffWithDate());
    const auto itemSize = static_cast<std::uint32_t>(item.size());
    auto withMeta = [&](const std::function<std::string(std::uint32_t)>& children) {
        return heifFile(item, [&](std::uint32_t mdat) { return fullBox("meta", 0, hdlr() + children(mdat)); });
    };
    const std::string exifEntry = iinf({infe(2, "Exif")});
    struct Case {
        const char* name;
        std::string file;
    } cases[] = {
        // Used to build 4 294 967 295 items from a box of a few bytes.
        {"an 'iloc' item count far above its box", withMeta([&](std::uint32_t) {
             return fullBox("iloc", 2, std::string("\x44\x00", 2) + be32(0xFFFFFFFF)) + exifEntry;
         })},
        // 65535 extents of 0 bytes each, in as many items as fit: each item's extents are passed over by size.
        {"zero-width extents", withMeta([&](std::uint32_t) {
             std::string items;
             for (int i = 0; i < 2000; ++i)
                 items += be16(7) + be16(0) + be16(0xFFFF);
             return fullBox("iloc", 0, std::string("\x00\x00", 2) + be16(2000) + items) + exifEntry;
         })},
        // The Exif item comes first and is whole: only the count's own bound
        // refuses the box (the walk would stop at the first cut item).
        {"an 'iloc' item count above its box, the Exif item first", withMeta([&](std::uint32_t mdat) {
             return fullBox("iloc", 0,
                            std::string("\x44\x00", 2) + be16(3) + be16(2) + be16(0) + be16(1) + be32(mdat) +
                                be32(itemSize)) +
                 exifEntry;
         })},
        {"an extent count above the bytes left", withMeta([&](std::uint32_t mdat) {
             return fullBox("iloc", 0,
                            std::string("\x44\x00", 2) + be16(1) + be16(2) + be16(0) + be16(2) + be32(mdat) +
                                be32(itemSize)) +
                 exifEntry;
         })},
        {"a box size below its header", withMeta([&](std::uint32_t mdat) {
             return be32(4) + "skip" + ilocV0({{2, mdat, itemSize}}) + exifEntry;
         })},
        {"a 64-bit box size below its header", withMeta([&](std::uint32_t mdat) {
             return be32(1) + "skip" + be64(12) + ilocV0({{2, mdat, itemSize}}) + exifEntry;
         })},
        {"a nested box of size 0", withMeta([&](std::uint32_t mdat) {
             return be32(0) + "skip" + ilocV0({{2, mdat, itemSize}}) + exifEntry;
         })},
        {"an item offset that overflows", withMeta([&](std::uint32_t) {
             return fullBox("iloc", 1,
                            std::string("\x88\x80", 2) + be16(1) + be16(2) + be16(0) + be16(0) + be64(~0ull) + be16(1) +
                                be64(16) + be64(itemSize)) +
                 exifEntry;
         })},
        {"a TIFF offset past the item", heifWithExif(be32(0xFFFFFFF0) + tiffWithDate())},
    };
    for (const auto& c : cases) {
        MemoryFileContent file(c.file);
        EXPECT_FALSE(IsoBmffParser::initWithFile(file).has_value()) << c.name;
        EXPECT_LT(file.bytesRead(), 100000u) << c.name;
    }
}

// The Exif item lies in an 'mdat' before 'meta'; `grow` extra bytes after
// the 'meta' box follow it in the file.
struct MetaLast {
    std::string head;  // ftyp, mdat
    std::uint32_t itemPosition = 0;
    std::uint32_t itemSize = 0;
    MetaLast()
    {
        const std::string item = exifItem(tiffWithDate());
        head = ftyp() + box("mdat", item);
        itemPosition = static_cast<std::uint32_t>(ftyp().size() + 8);
        itemSize = static_cast<std::uint32_t>(item.size());
    }
    // 'iloc' v0, one item (ID 2) with one 4-byte extent; `extentBytes` of the
    // extent's 8 bytes are inside the box.
    std::string iloc(std::size_t extentBytes) const
    {
        std::string extent = (be32(itemPosition) + be32(itemSize)).substr(0, extentBytes);
        return fullBox("iloc", 0, std::string("\x44\x00", 2) + be16(1) + be16(2) + be16(0) + be16(1) + extent);
    }
    std::string meta(const std::string& iloc) const
    {
        return fullBox("meta", 0, hdlr() + iinf({infe(2, "Exif")}) + iloc);
    }
};

// A cut 'iloc' used to read its missing bytes as zeros (here an extent
// length of 0, "the rest of the file") and find the item anyway.
TEST(IsoBmffParserTest, BytesPastTheEndOfTheFileAreNotReadAsZeros)
{
    MetaLast layout;
    const std::string whole = layout.head + layout.meta(layout.iloc(8));
    EXPECT_EQ(heifDate(whole), kTaken);
    EXPECT_EQ(heifDate(whole.substr(0, whole.size() - 4)), std::nullopt);
}

// A child that claims more than its parent is clipped to the parent: the
// 'iloc' below used to read its extent from the bytes after 'meta'.
TEST(IsoBmffParserTest, ABoxIsClippedToItsParent)
{
    MetaLast layout;
    const std::string extent = be32(layout.itemPosition) + be32(layout.itemSize);
    std::string iloc = layout.iloc(0);
    iloc.replace(0, 4, be32(static_cast<std::uint32_t>(iloc.size() + 8)));
    const std::string meta = layout.meta(iloc);
    EXPECT_EQ(heifDate(layout.head + meta + extent), std::nullopt);

    std::string grownMeta = layout.meta(iloc + extent);  // the same bytes, inside 'meta'
    EXPECT_EQ(heifDate(layout.head + grownMeta), kTaken);
}

TEST(IsoBmffParserTest, ATopLevelBoxOfSize0RunsToTheEndOfTheFile)
{
    // The item data follows the children inside 'meta' (a size of 6 there ends the child walk).
    const std::string item = exifItem(tiffWithDate());
    auto file = [&](std::uint32_t itemPosition, std::uint32_t metaSize) {
        std::string payload = std::string(4, '\0') + hdlr() + iinf({infe(2, "Exif")}) +
            ilocV0({{2, itemPosition, static_cast<std::uint32_t>(item.size())}});
        return ftyp() + be32(metaSize) + "meta" + payload + item;
    };
    const auto itemPosition = static_cast<std::uint32_t>(file(0, 0).size() - item.size());
    EXPECT_EQ(heifDate(file(itemPosition, 0)), kTaken);
    EXPECT_EQ(heifDate(file(itemPosition, 4)), std::nullopt) << "a size below the header";
}

}  // namespace
}  // namespace tdl::categories
