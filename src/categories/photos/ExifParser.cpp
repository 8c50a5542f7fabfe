#include "categories/photos/ExifParser.h"

#include "categories/photos/PhotoFileReads.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <ctime>
#include <locale.h>
#include <mutex>
#include <vector>

namespace tdl::categories {

namespace {

// The IFDs read, numbered as in the tag tables. The GPS IFD is not read.
enum class IfdKind : std::uint8_t {
    zeroth = 1,
    first = 2,
    exif = 3,
    interoperability = 5,
};

constexpr std::uint16_t kExifIfdPointerTag = 0x8769;
constexpr std::uint16_t kInteroperabilityIfdPointerTag = 0xA005;
constexpr std::uint16_t kDateTimeOriginalTag = 0x9003;
constexpr std::uint16_t kTypeAscii = 2;
constexpr std::size_t kEntryBytes = 12;
// The date text needs 19 bytes; a longer value is read only this far (what
// follows the seconds is ignored anyway).
constexpr std::size_t kMaxDateTextBytes = 256;

struct TagRecord {
    std::uint16_t tag = 0;
    std::uint16_t type = 0;
    std::uint32_t count = 0;
    // Byte, short and long types with a count of 1.
    std::optional<std::uint32_t> value;
    // ASCII and undefined types: the bytes are the first `count` bytes of the
    // entry's value field (count up to 4) or lie at `bytesPosition`, checked
    // to end inside the block.
    bool hasBytes = false;
    std::array<std::byte, 4> inlineBytes{};
    std::optional<std::uint64_t> bytesPosition;
    bool error = false;
};

struct TagTable {
    IfdKind kind = IfdKind::zeroth;
    std::uint16_t entryCount = 0;
    // Read for the 0th IFD only, 0 for the others.
    std::uint32_t nextIfd = 0;
    std::vector<TagRecord> records;  // in file order

    const TagRecord* first(std::uint16_t tag) const
    {
        for (const TagRecord& record : records) {
            if (record.tag == tag)
                return &record;
        }
        return nullptr;
    }
};

// The TIFF structure of one EXIF block: offsets count from `base` (the TIFF
// header); IFDs must lie inside the file, long values inside the block.
class TiffBlock {
public:
    TiffBlock(platform::OpenedFileContent& file, std::uint64_t base, std::uint64_t blockEnd, bool bigEndian)
        : m_file(file), m_base(base), m_valuesEnd(blockEnd < fileSizeOf(file) ? blockEnd : fileSizeOf(file)),
          m_bigEndian(bigEndian)
    {}

    std::uint16_t u16(const std::byte* bytes) const
    {
        auto b0 = std::to_integer<std::uint16_t>(bytes[0]);
        auto b1 = std::to_integer<std::uint16_t>(bytes[1]);
        return static_cast<std::uint16_t>(m_bigEndian ? (b0 << 8) | b1 : (b1 << 8) | b0);
    }
    std::uint32_t u32(const std::byte* bytes) const
    {
        std::uint32_t high = u16(bytes + (m_bigEndian ? 0 : 2));
        std::uint32_t low = u16(bytes + (m_bigEndian ? 2 : 0));
        return (high << 16) | low;
    }

    std::optional<TagTable> readIfd(IfdKind kind, std::uint32_t offset) const
    {
        auto position = checkedAdd(m_base, offset);
        std::array<std::byte, 2> countBytes{};
        if (!position || !readExactlyBelow(m_file, *position, countBytes, fileSizeOf(m_file)))
            return std::nullopt;
        TagTable table;
        table.kind = kind;
        table.entryCount = u16(countBytes.data());
        const std::uint64_t entriesPosition = *position + 2;
        const std::size_t entriesBytes = std::size_t{table.entryCount} * kEntryBytes;
        if (kind == IfdKind::zeroth) {
            std::array<std::byte, 4> link{};
            if (!readExactlyBelow(m_file, entriesPosition + entriesBytes, link, fileSizeOf(m_file)))
                return std::nullopt;
            table.nextIfd = u32(link.data());
        }
        // At most 65535 entries of 12 bytes: read in one go.
        std::vector<std::byte> entries(entriesBytes);
        if (!readExactlyBelow(m_file, entriesPosition, entries, fileSizeOf(m_file)))
            return std::nullopt;
        table.records.reserve(table.entryCount);
        for (std::size_t i = 0; i < table.entryCount; ++i) {
            if (auto record = recordOf(entries.data() + i * kEntryBytes))
                table.records.push_back(*record);
        }
        return table;
    }

    // The bytes of an ASCII or undefined record, at most `maxBytes` of them.
    std::optional<std::string> bytesOf(const TagRecord& record, std::size_t maxBytes) const
    {
        if (!record.hasBytes || record.error)
            return std::nullopt;
        std::size_t length = record.count < maxBytes ? record.count : maxBytes;
        std::string text(length, '\0');
        auto out = std::as_writable_bytes(std::span(text.data(), text.size()));
        if (!record.bytesPosition) {
            std::copy_n(record.inlineBytes.begin(), length, out.begin());
            return text;
        }
        if (!readExactlyBelow(m_file, *record.bytesPosition, out, m_valuesEnd))
            return std::nullopt;
        return text;
    }

private:
    std::optional<TagRecord> recordOf(const std::byte* entry) const
    {
        TagRecord record;
        record.tag = u16(entry);
        record.type = u16(entry + 2);
        record.count = u32(entry + 4);
        const std::byte* field = entry + 8;
        switch (record.type) {
        case 1:  // unsigned byte
        case 6:  // signed byte
        case 3:  // unsigned short
        case 8:  // signed short
        case 4:  // unsigned long
        case 9:  // signed long
            if (record.count > 1)
                return std::nullopt;
            if (record.count == 0) {
                record.error = true;
            } else if (record.type == 1 || record.type == 6) {
                record.value = std::to_integer<std::uint32_t>(field[0]);
            } else if (record.type == 3 || record.type == 8) {
                record.value = u16(field);
            } else {
                record.value = u32(field);
            }
            return record;
        case 2:  // ASCII
        case 7:  // undefined
            if (record.count == 0) {
                record.error = true;
            } else if (record.count <= 4) {
                std::copy_n(field, 4, record.inlineBytes.begin());
                record.hasBytes = true;
            } else {
                // The value must end inside its block (the APP1 segment, the
                // Exif item) and inside the file; anything else is an error,
                // whatever the count.
                auto start = checkedAdd(m_base, u32(field));
                auto end = start ? checkedAdd(*start, record.count) : std::nullopt;
                if (end && *end <= m_valuesEnd) {
                    record.bytesPosition = *start;
                    record.hasBytes = true;
                } else {
                    record.error = true;
                }
            }
            return record;
        default:  // rationals, floats and unknown types are passed over
            return std::nullopt;
        }
    }

    platform::OpenedFileContent& m_file;
    std::uint64_t m_base;
    std::uint64_t m_valuesEnd;
    bool m_bigEndian;
};

std::optional<ExifParser::Date> readDate(platform::OpenedFileContent& file, std::uint64_t tiffHeaderPosition,
                                         std::uint64_t blockEnd)
{
    // Byte order, 42, and the 0th IFD's offset.
    std::array<std::byte, 8> header{};
    if (!readExactlyBelow(file, tiffHeaderPosition, header, fileSizeOf(file)))
        return std::nullopt;
    auto order = std::to_integer<char>(header[0]);
    if (order != std::to_integer<char>(header[1]) || (order != 'I' && order != 'M'))
        return std::nullopt;
    TiffBlock block(file, tiffHeaderPosition, blockEnd, order == 'M');
    if (block.u16(header.data() + 2) != 42)
        return std::nullopt;

    // Every IFD followed must be readable, even where the date could be read
    // without it.
    auto zeroth = block.readIfd(IfdKind::zeroth, block.u32(header.data() + 4));
    if (!zeroth)
        return std::nullopt;
    auto followed = [](const TagRecord* pointer) {
        return pointer && !pointer->error && pointer->value && *pointer->value != 0;
    };
    std::optional<TagTable> exif;
    if (const TagRecord* pointer = zeroth->first(kExifIfdPointerTag); followed(pointer)) {
        exif = block.readIfd(IfdKind::exif, *pointer->value);
        if (!exif)
            return std::nullopt;
        if (const TagRecord* interop = exif->first(kInteroperabilityIfdPointerTag); followed(interop)) {
            if (!block.readIfd(IfdKind::interoperability, *interop->value))
                return std::nullopt;
        }
    }
    if (zeroth->nextIfd != 0 && !block.readIfd(IfdKind::first, zeroth->nextIfd))
        return std::nullopt;

    if (!exif)
        return std::nullopt;
    const TagRecord* date = exif->first(kDateTimeOriginalTag);
    if (!date || date->count == 0 || date->error || date->type != kTypeAscii)
        return std::nullopt;
    auto text = block.bytesOf(*date, kMaxDateTextBytes);
    if (!text)
        return std::nullopt;
    return ExifParser::parseDateTime(*text);
}

std::optional<std::uint16_t> readBigEndian16(platform::OpenedFileContent& file, std::uint64_t position)
{
    std::array<std::byte, 2> bytes{};
    if (!readExactlyBelow(file, position, bytes, fileSizeOf(file)))
        return std::nullopt;
    return static_cast<std::uint16_t>((std::to_integer<unsigned>(bytes[0]) << 8) | std::to_integer<unsigned>(bytes[1]));
}

bool isAppMarker(std::uint16_t marker)
{
    return marker >= 0xFFE0 && marker <= 0xFFEF;
}

}  // namespace

std::optional<ExifParser> ExifParser::create(platform::OpenedFileContent& file)
{
    // Start of image, then the APPn segments right after it; the walk stops at
    // the first other marker. Every step moves forward, so it ends.
    auto soi = readBigEndian16(file, 0);
    if (!soi || *soi != 0xFFD8)
        return std::nullopt;
    std::uint64_t markerPosition = 2;
    for (;;) {
        auto marker = readBigEndian16(file, markerPosition);
        if (!marker || !isAppMarker(*marker))
            return std::nullopt;
        const std::uint64_t lengthPosition = markerPosition + 2;
        auto length = readBigEndian16(file, lengthPosition);
        if (!length)
            return std::nullopt;
        if (*marker == 0xFFE1) {
            std::array<std::byte, 5> identifier{};
            if (!readExactlyBelow(file, lengthPosition + 2, identifier, fileSizeOf(file)))
                return std::nullopt;
            static constexpr std::array<char, 5> kExif{'E', 'x', 'i', 'f', '\0'};
            if (std::equal(identifier.begin(), identifier.end(), kExif.begin(),
                           [](std::byte b, char c) { return std::to_integer<char>(b) == c; })) {
                // Marker, length, "Exif" and two 0 bytes, then the TIFF header.
                // The segment runs for `length` bytes from its length field.
                auto date = readDate(file, markerPosition + 10, lengthPosition + *length);
                if (!date)
                    return std::nullopt;
                return ExifParser(*date);
            }
        }
        // A length below 2 points into the length field itself, whose bytes
        // never form an APPn marker: the walk ends there.
        markerPosition = lengthPosition + *length;
    }
}

std::optional<ExifParser> ExifParser::create(platform::OpenedFileContent& file, std::uint64_t tiffHeaderPosition,
                                             std::uint64_t blockEnd)
{
    auto date = readDate(file, tiffHeaderPosition, blockEnd);
    if (!date)
        return std::nullopt;
    return ExifParser(*date);
}

std::optional<ExifParser::Date> ExifParser::parseDateTime(const std::string& text)
{
    // Made once for the process and never freed; uselocale switches only the
    // calling thread.
    static const locale_t posixLocale = ::newlocale(LC_ALL_MASK, "C", locale_t{});
    if (posixLocale == locale_t{})
        return std::nullopt;
    std::tm calendar{};
    locale_t previous = ::uselocale(posixLocale);
    const char* end = ::strptime(text.c_str(), "%Y:%m:%d %H:%M:%S", &calendar);
    ::uselocale(previous);
    if (end == nullptr)
        return std::nullopt;
    calendar.tm_isdst = -1;
    std::time_t seconds = 0;
    {
        // mktime reloads the time-zone state under a lock inside the C
        // library that the thread checker cannot see; this one orders the
        // concurrent readings for it, at the cost of one lock per photo.
        static std::mutex timeZoneLock;
        std::lock_guard guard(timeZoneLock);
        errno = 0;
        seconds = std::mktime(&calendar);
    }
    if (seconds == static_cast<std::time_t>(-1) && errno != 0)
        return std::nullopt;
    // The clock counts nanoseconds in 64 bits (about the years 1678 to 2262):
    // a year outside that is no date rather than an overflow.
    constexpr auto kLimit = std::chrono::duration_cast<std::chrono::seconds>(Date::duration::max()).count();
    if (seconds > kLimit || seconds < -kLimit)
        return std::nullopt;
    return std::chrono::system_clock::from_time_t(seconds);
}

}  // namespace tdl::categories
