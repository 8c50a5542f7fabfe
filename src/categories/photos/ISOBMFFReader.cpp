/*
 * Keeps a cursor inside a window of the file and turns the bytes there into numbers, names and
 * smaller windows. The typed reads all go through readBytes, which checks the bounds with getBytes
 * and moves the cursor only on success. Since the cursor never passes the window's end, bytesLeft
 * cannot wrap below zero. Callers may make several reads in a row and test failed() once at the
 * end.
 */
#include "categories/photos/ISOBMFFReader.h"

#include "categories/photos/PhotoFileReads.h"

#include <array>

namespace tdl::categories {

ISOBMFFReader::ISOBMFFReader(platform::OpenedFileContent& file) : ISOBMFFReader(file, 0, fileSizeOf(file))
{}

ISOBMFFReader::ISOBMFFReader(platform::OpenedFileContent& file, std::uint64_t startPos, std::uint64_t endPos)
    : m_file(&file), m_startPos(startPos), m_endPos(endPos), m_position(startPos)
{}

void ISOBMFFReader::prepareToUse()
{
    m_position = m_startPos;
    m_failed = false;
}

void ISOBMFFReader::skipBytesLen(std::uint64_t count)
{
    if (count > bytesLeft()) {
        m_position = m_endPos;
        m_failed = true;
        return;
    }
    m_position += count;
}

ISOBMFFReader ISOBMFFReader::subReaderLen(std::uint64_t count)
{
    // Clipping sets no failure mark, unlike skipBytesLen, and the new reader starts without one.
    std::uint64_t length = count < bytesLeft() ? count : bytesLeft();
    ISOBMFFReader sub(*m_file, m_position, m_position + length);
    m_position += length;
    return sub;
}

bool ISOBMFFReader::getBytes(std::span<std::byte> out, std::uint64_t distance) const
{
    // Compared in two steps so that no sum can overflow: with 10 bytes left and a distance of 8, a
    // size of 3 exceeds the remaining 2.
    if (distance > bytesLeft() || out.size() > bytesLeft() - distance)
        return false;
    return readExactlyBelow(*m_file, m_position + distance, out, m_endPos);
}

bool ISOBMFFReader::readBytes(std::span<std::byte> out)
{
    // After one failure every later read fails too, so a sequence cannot resume at a wrong place.
    if (m_failed || !getBytes(out, 0)) {
        m_failed = true;
        return false;
    }
    m_position += out.size();
    return true;
}

std::string ISOBMFFReader::readFourCC()
{
    std::string text(4, '\0');
    if (!readBytes(std::as_writable_bytes(std::span(text.data(), text.size()))))
        text.assign(4, '\0');
    return text;
}

std::uint64_t ISOBMFFReader::readBigEndian(std::size_t width)
{
    std::array<std::byte, 8> bytes{};
    if (!readBytes(std::span(bytes.data(), width)))
        return 0;
    std::uint64_t value = 0;
    // The first byte ends up highest: 0x01 0x02 gives 0x0102, or 258.
    for (std::size_t i = 0; i < width; ++i)
        value = (value << 8) | std::to_integer<std::uint64_t>(bytes[i]);
    return value;
}

std::uint8_t ISOBMFFReader::readUInt8()
{
    return static_cast<std::uint8_t>(readBigEndian(1));
}

std::uint16_t ISOBMFFReader::readBigEndianUInt16()
{
    return static_cast<std::uint16_t>(readBigEndian(2));
}

std::uint32_t ISOBMFFReader::readBigEndianUInt32()
{
    return static_cast<std::uint32_t>(readBigEndian(4));
}

std::uint64_t ISOBMFFReader::readBigEndianUInt64()
{
    return readBigEndian(8);
}

std::uint64_t ISOBMFFReader::readBigEndianUIntOfWidth(std::uint8_t width)
{
    std::uint64_t bytes = readableWidth(width);
    return bytes == 0 ? 0 : readBigEndian(static_cast<std::size_t>(bytes));
}

}  // namespace tdl::categories
