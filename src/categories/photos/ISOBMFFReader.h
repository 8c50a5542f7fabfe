#pragma once

#include "platform/api/FileContentReader.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace tdl::categories {

// A window [startPos, endPos) onto an open file, with a cursor, for reading
// ISO base media file format boxes. Big-endian numbers. The window never
// reaches past the file's size, and a sub-reader never past its parent's
// window. A read that does not fit in the window reads nothing, answers 0 and
// marks the reader failed; the mark stays until prepareToUse. The reader does
// not own the file; copies share it. One thread at a time.
class ISOBMFFReader {
public:
    // The whole file: the top reader.
    explicit ISOBMFFReader(platform::OpenedFileContent& file);

    std::uint64_t startPos() const { return m_startPos; }
    std::uint64_t endPos() const { return m_endPos; }
    std::uint64_t position() const { return m_position; }
    // Bytes between the cursor and the end of the window.
    std::uint64_t bytesLeft() const { return m_endPos - m_position; }
    bool failed() const { return m_failed; }

    // The cursor back to startPos; clears the failure mark.
    void prepareToUse();
    // True while the cursor is below endPos and no read has failed.
    bool hasBytesAvailable() const { return !m_failed && m_position < m_endPos; }
    // Moves the cursor forward; past the end it fails and stops at the end.
    void skipBytesLen(std::uint64_t count);
    // A reader over [cursor, cursor + count), clipped to this window; this
    // reader's cursor moves to the end of it.
    ISOBMFFReader subReaderLen(std::uint64_t count);
    // Reads `out.size()` bytes `distance` bytes after the cursor without
    // moving it; false (and no failure mark) when they do not fit.
    bool getBytes(std::span<std::byte> out, std::uint64_t distance) const;
    // Reads at the cursor and moves it.
    bool readBytes(std::span<std::byte> out);

    std::string readFourCC();
    std::uint8_t readUInt8();
    std::uint16_t readBigEndianUInt16();
    std::uint32_t readBigEndianUInt32();
    std::uint64_t readBigEndianUInt64();
    // A number of `width` bytes for a width of 2, 4 or 8; any other width
    // reads nothing and answers 0.
    std::uint64_t readBigEndianUIntOfWidth(std::uint8_t width);

private:
    ISOBMFFReader(platform::OpenedFileContent& file, std::uint64_t startPos, std::uint64_t endPos);
    std::uint64_t readBigEndian(std::size_t width);

    platform::OpenedFileContent* m_file;
    std::uint64_t m_startPos;
    std::uint64_t m_endPos;
    std::uint64_t m_position;
    bool m_failed = false;
};

// The byte count of a number field whose declared width is `width`: the width
// itself for 2, 4 and 8, else 0 (such a field reads nothing).
constexpr std::uint64_t readableWidth(std::uint8_t width)
{
    return width == 2 || width == 4 || width == 8 ? width : 0;
}

}  // namespace tdl::categories
