#pragma once

// Builders of EXIF blocks, JPEG files and HEIF boxes for the photo-date
// tests, and access to the committed photos made by real tools.

#include <chrono>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tdl::categories::testing {

using Date = std::chrono::system_clock::time_point;

inline std::string fixturePath(std::string_view name)
{
    return std::string(TDL_TEST_FIXTURES_DIR) + "/photos/" + std::string(name);
}

inline std::string fixtureBytes(std::string_view name)
{
    std::ifstream in(fixturePath(name), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The moment of a calendar time read as local time, as the readers take it.
inline Date localTime(int year, int month, int day, int hour, int minute, int second)
{
    std::tm calendar{};
    calendar.tm_year = year - 1900;
    calendar.tm_mon = month - 1;
    calendar.tm_mday = day;
    calendar.tm_hour = hour;
    calendar.tm_min = minute;
    calendar.tm_sec = second;
    calendar.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&calendar));
}

inline std::string be16(std::uint16_t v)
{
    return {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
}
inline std::string be32(std::uint32_t v)
{
    return be16(static_cast<std::uint16_t>(v >> 16)) + be16(static_cast<std::uint16_t>(v & 0xFFFF));
}
inline std::string be64(std::uint64_t v)
{
    return be32(static_cast<std::uint32_t>(v >> 32)) + be32(static_cast<std::uint32_t>(v & 0xFFFFFFFF));
}

// A TIFF structure: header, 0th IFD, Exif IFD, Interoperability IFD and 1st
// IFD, then the long values. Pointer entries and the 1st IFD link are made
// for the IFDs that have entries.
struct TiffBuilder {
    struct Entry {
        std::uint16_t tag = 0;
        std::uint16_t type = 2;
        std::uint32_t count = 0;
        std::string bytes;  // up to 4 inline, else placed after the IFDs
        std::optional<std::uint32_t> rawValueField;
    };
    static Entry ascii(std::uint16_t tag, std::string text)
    {
        Entry e{tag, 2, static_cast<std::uint32_t>(text.size() + 1), text + '\0', std::nullopt};
        return e;
    }
    static Entry dateTimeOriginal(std::string text) { return ascii(0x9003, std::move(text)); }

    bool bigEndian = false;
    std::uint32_t ifd0Offset = 8;
    std::vector<Entry> ifd0{ascii(0x010F, "Tandrel")};
    std::vector<Entry> exif;
    std::vector<Entry> interop;
    std::vector<Entry> ifd1;
    std::optional<std::uint32_t> nextIfdOverride;

    std::string u16(std::uint16_t v) const
    {
        return bigEndian ? be16(v) : std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    }
    std::string u32(std::uint32_t v) const
    {
        return bigEndian ? be32(v)
                         : u16(static_cast<std::uint16_t>(v & 0xFFFF)) + u16(static_cast<std::uint16_t>(v >> 16));
    }

    std::string build() const
    {
        auto withPointer = [](std::vector<Entry> entries, std::uint16_t tag, bool present) {
            if (present)
                entries.insert(entries.begin(), Entry{tag, 4, 1, {}, 0});
            return entries;
        };
        std::vector<Entry> zeroth = withPointer(ifd0, 0x8769, !exif.empty());
        std::vector<Entry> exifIfd = withPointer(exif, 0xA005, !interop.empty());
        auto ifdBytes = [](const std::vector<Entry>& entries) {
            return entries.empty() ? 0u : static_cast<std::uint32_t>(2 + 12 * entries.size() + 4);
        };
        const std::uint32_t exifPos = ifd0Offset + ifdBytes(zeroth);
        const std::uint32_t interopPos = exifPos + ifdBytes(exifIfd);
        const std::uint32_t ifd1Pos = interopPos + ifdBytes(interop);
        std::uint32_t dataPos = ifd1Pos + ifdBytes(ifd1);
        if (!exif.empty())
            zeroth.front().rawValueField = exifPos;
        if (!interop.empty())
            exifIfd.front().rawValueField = interopPos;

        std::string data;
        auto writeIfd = [&](const std::vector<Entry>& entries, std::uint32_t next) {
            std::string out = u16(static_cast<std::uint16_t>(entries.size()));
            for (const Entry& e : entries) {
                out += u16(e.tag) + u16(e.type) + u32(e.count);
                if (e.rawValueField) {
                    out += u32(*e.rawValueField);
                } else if (e.bytes.size() <= 4) {
                    out += e.bytes + std::string(4 - e.bytes.size(), '\0');
                } else {
                    out += u32(dataPos + static_cast<std::uint32_t>(data.size()));
                    data += e.bytes;
                }
            }
            return out + u32(next);
        };
        std::string out = bigEndian ? "MM" : "II";
        out += u16(42) + u32(ifd0Offset);
        out.resize(ifd0Offset, '\0');
        out += writeIfd(zeroth, nextIfdOverride.value_or(ifd1.empty() ? 0 : ifd1Pos));
        if (!exifIfd.empty())
            out += writeIfd(exifIfd, 0);
        if (!interop.empty())
            out += writeIfd(interop, 0);
        if (!ifd1.empty())
            out += writeIfd(ifd1, 0);
        return out + data;
    }
};

constexpr std::size_t kJfifSegmentBytes = 18;
// Where the TIFF header of jpegWithExif lies in the file: start of image, the
// JFIF segment, then marker, length, "Exif" and two 0 bytes.
constexpr std::size_t kTiffBaseInJpeg = 2 + kJfifSegmentBytes + 10;

inline std::string segment(std::uint16_t marker, std::string_view payload)
{
    return be16(marker) + be16(static_cast<std::uint16_t>(payload.size() + 2)) + std::string(payload);
}

inline std::string jfifSegment()
{
    return segment(0xFFE0, std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14));
}

// A JPEG: start of image, JFIF, the EXIF APP1 segment, `afterExif` (as image
// data right after the segment), a quantisation table and the end of image.
inline std::string jpegWithExif(const std::string& tiff, const std::string& afterExif = {})
{
    return "\xFF\xD8" + jfifSegment() + segment(0xFFE1, std::string("Exif\0\0", 6) + tiff) + afterExif +
        segment(0xFFDB, std::string(65, '\x01')) + "\xFF\xD9";
}

inline std::string box(std::string_view type, std::string_view payload)
{
    return be32(static_cast<std::uint32_t>(payload.size() + 8)) + std::string(type) + std::string(payload);
}
inline std::string fullBox(std::string_view type, std::uint8_t version, std::string_view payload)
{
    return box(type, std::string(1, static_cast<char>(version)) + std::string(3, '\0') + std::string(payload));
}
inline std::string ftyp()
{
    return box("ftyp", "heic" + be32(0) + "mif1heic");
}
inline std::string hdlr()
{
    return fullBox("hdlr", 0, be32(0) + "pict" + std::string(12, '\0') + std::string(1, '\0'));
}
// An 'infe' of version 2 with a 2-byte item ID.
inline std::string infe(std::uint16_t itemID, std::string_view type)
{
    return fullBox("infe", 2, be16(itemID) + be16(0) + std::string(type));
}
inline std::string iinf(const std::vector<std::string>& entries)
{
    std::string payload = be16(static_cast<std::uint16_t>(entries.size()));
    for (const auto& e : entries)
        payload += e;
    return fullBox("iinf", 0, payload);
}
// An 'iloc' of version 0, offset and length 4 bytes, no base offset: one
// extent per item, {item ID, offset, length}.
struct Location {
    std::uint16_t itemID;
    std::uint32_t offset;
    std::uint32_t length;
};
inline std::string ilocV0(const std::vector<Location>& items)
{
    std::string payload = std::string("\x44\x00", 2) + be16(static_cast<std::uint16_t>(items.size()));
    for (const auto& item : items)
        payload += be16(item.itemID) + be16(0) + be16(1) + be32(item.offset) + be32(item.length);
    return fullBox("iloc", 0, payload);
}

// The data of a HEIF Exif item: the offset to the TIFF header, then "Exif"
// and two 0 bytes (offset 6) or the header at once (offset 0).
inline std::string exifItem(const std::string& tiff, bool withExifName = true)
{
    return withExifName ? be32(6) + std::string("Exif\0\0", 6) + tiff : be32(0) + tiff;
}

// ftyp, then the boxes `makeMeta` builds (given where the mdat payload will
// start), then an 'mdat' holding `mdatPayload`. `makeMeta` must give boxes of
// the same size for every start.
template <typename MakeMeta> std::string heifFile(const std::string& mdatPayload, MakeMeta makeMeta)
{
    std::string head = ftyp() + makeMeta(std::uint32_t{0});
    const auto mdatStart = static_cast<std::uint32_t>(head.size() + 8);
    return ftyp() + makeMeta(mdatStart) + box("mdat", mdatPayload);
}

// A HEIF file in the usual layout: the image item 1 and the Exif item 2 in
// the 'mdat', located by a version-0 'iloc'.
inline std::string heifWithExif(const std::string& exifItemData)
{
    const std::string image(32, '\x2A');
    return heifFile(image + exifItemData, [&](std::uint32_t mdat) {
        return fullBox("meta", 0,
                       hdlr() +
                           ilocV0({{1, mdat, 32}, {2, mdat + 32, static_cast<std::uint32_t>(exifItemData.size())}}) +
                           iinf({infe(1, "hvc1"), infe(2, "Exif")}));
    });
}

}  // namespace tdl::categories::testing
