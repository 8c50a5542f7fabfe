#pragma once

// An open file held in memory, for the file-format readers' tests and fuzz
// targets: `size` bytes that read as zeros except where bytes were placed, so
// a "file" of many gigabytes costs only the bytes placed in it. Counts the
// bytes read.

#include "platform/api/FileContentReader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <string_view>

namespace tdl::testsupport {

class MemoryFileContent final : public platform::OpenedFileContent {
public:
    explicit MemoryFileContent(std::string_view bytes) : MemoryFileContent(bytes.size()) { place(0, bytes); }
    explicit MemoryFileContent(std::uint64_t size) { m_status.size = static_cast<std::int64_t>(size); }

    // Puts `bytes` at `offset` (within the size; chunks must not overlap).
    void place(std::uint64_t offset, std::string_view bytes) { m_chunks[offset] = std::string(bytes); }

    std::uint64_t bytesRead() const { return m_bytesRead; }

    const platform::RegularFileStatus& status() const override { return m_status; }

    foundation::Result<std::size_t, platform::FileContentError> readAt(std::int64_t offset,
                                                                       std::span<std::byte> buffer) override
    {
        const auto size = static_cast<std::uint64_t>(m_status.size);
        const auto start = static_cast<std::uint64_t>(offset);
        if (offset < 0 || start >= size)
            return std::size_t{0};
        const std::uint64_t count = std::min<std::uint64_t>(buffer.size(), size - start);
        std::memset(buffer.data(), 0, count);
        for (const auto& [chunkStart, bytes] : m_chunks) {
            const std::uint64_t chunkEnd = chunkStart + bytes.size();
            const std::uint64_t from = std::max(start, chunkStart);
            const std::uint64_t to = std::min(start + count, chunkEnd);
            if (from < to)
                std::memcpy(buffer.data() + (from - start), bytes.data() + (from - chunkStart), to - from);
        }
        m_bytesRead += count;
        return static_cast<std::size_t>(count);
    }

private:
    platform::RegularFileStatus m_status;
    std::map<std::uint64_t, std::string> m_chunks;
    std::uint64_t m_bytesRead = 0;
};

}  // namespace tdl::testsupport
