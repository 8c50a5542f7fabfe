#pragma once

// Bounded reads for the photo-metadata readers. Every position is an absolute
// 64-bit byte position in the file; nothing is read at or past `limit` or the
// file's size as it was when the file was opened.

#include "platform/api/FileContentReader.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace tdl::categories {

// a + b, or nothing when the sum does not fit in 64 bits.
inline std::optional<std::uint64_t> checkedAdd(std::uint64_t a, std::uint64_t b)
{
    std::uint64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return std::nullopt;
    return sum;
}

// The file's size as it was when it was opened (0 for a size it did not report).
inline std::uint64_t fileSizeOf(const platform::OpenedFileContent& file)
{
    std::int64_t size = file.status().size;
    return size > 0 ? static_cast<std::uint64_t>(size) : 0;
}

// Fills `out` from `position` on when every byte lies below both `limit` and
// the file's size; false when one does not, on a read error, or when the file
// has shrunk since it was opened.
inline bool readExactlyBelow(platform::OpenedFileContent& file, std::uint64_t position, std::span<std::byte> out,
                             std::uint64_t limit)
{
    std::uint64_t end = limit < fileSizeOf(file) ? limit : fileSizeOf(file);
    auto last = checkedAdd(position, out.size());
    if (!last || *last > end)
        return false;
    if (out.empty())
        return true;
    auto read = file.readAt(static_cast<std::int64_t>(position), out);
    return read.ok() && read.value() == out.size();
}

}  // namespace tdl::categories
