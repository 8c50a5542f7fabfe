/*
 * Feeds file reads through the workspace's one hasher and buffer and returns the digest as hex
 * text. The hasher is reset before each file, so a digest abandoned midway leaves nothing behind
 * in the next. The cancel flag is polled before each read, and a failed or incomplete read gives
 * nullopt, never the digest of a part.
 */
#include "categories/duplicates/ContentDigests.h"

#include <algorithm>
#include <span>

namespace tdl::categories {

std::vector<ContentWindow> partialDigestWindows(std::int64_t size, std::int64_t windowLength, std::int64_t threshold)
{
    // At exactly three windows, 24576 bytes with a window of 8192, the windows start at 0, 16384
    // and 8192: they touch without overlapping.
    if (size <= 0 || windowLength <= 0 || size < threshold || size < 3 * windowLength)
        return {};
    std::int64_t endOffset = size - windowLength;
    std::int64_t middleOffset = endOffset / 2;
    std::int64_t endLength = windowLength;
    // For 30000 bytes and a window of 8192, the end offset 21808 becomes 20480, the middle offset
    // 10904 becomes 8192, and the end window grows to 9520 bytes.
    if (size >= 12289) {
        // Page-aligned reads; the end window then grows to reach the end.
        endOffset -= endOffset % 4096;
        middleOffset -= middleOffset % 4096;
        endLength = size - endOffset;
    }
    return {{0, windowLength}, {endOffset, endLength}, {middleOffset, windowLength}};
}

std::optional<std::string> md5HashOfFile(platform::OpenedFileContent& file, std::int64_t expectedSize,
                                         DigestWorkspace& workspace)
{
    if (expectedSize < 0)
        return std::nullopt;
    file.adviseSequential();
    workspace.hasher->reset();
    std::int64_t offset = 0;
    while (true) {
        if (workspace.isCancelled())
            return std::nullopt;
        // With a buffer of 262144 and 300000 bytes expected, the second round has 37856 remaining
        // and requests 37857; reading 37856 is short and ends the loop. If exactly 262144 are
        // expected, a second request for one byte reads 0.
        std::int64_t remaining = expectedSize - offset;
        // The last request asks for one byte more than should be left, so a
        // file that has grown since it was measured is noticed.
        std::size_t request = static_cast<std::size_t>(
            std::min<std::int64_t>(static_cast<std::int64_t>(workspace.buffer.size()), remaining + 1));
        auto read = file.readAt(offset, std::span(workspace.buffer.data(), request));
        if (!read)
            return std::nullopt;
        std::size_t count = read.value();
        if (static_cast<std::int64_t>(count) > remaining)
            return std::nullopt;
        workspace.hasher->update(std::span<const std::byte>(workspace.buffer.data(), count));
        offset += static_cast<std::int64_t>(count);
        if (count < request)
            break;  // end of file
    }
    // The loop takes any short read for the end of the file, so this check is what rejects a file
    // that ended early.
    if (offset != expectedSize)
        return std::nullopt;
    return platform::md5HexString(workspace.hasher->finish());
}

std::optional<std::string> md5HashOfFileParts(platform::OpenedFileContent& file, std::int64_t size,
                                              std::int64_t threshold, std::int64_t windowLength,
                                              DigestWorkspace& workspace)
{
    std::vector<ContentWindow> windows = partialDigestWindows(size, windowLength, threshold);
    if (windows.empty())
        return std::nullopt;
    workspace.hasher->reset();
    // The digest depends on the order and lengths of the windows but not on the buffer size, which
    // only decides how many reads a window takes.
    for (const ContentWindow& window : windows) {
        std::int64_t done = 0;
        while (done < window.length) {
            if (workspace.isCancelled())
                return std::nullopt;
            std::size_t request = static_cast<std::size_t>(
                std::min<std::int64_t>(static_cast<std::int64_t>(workspace.buffer.size()), window.length - done));
            auto read = file.readAt(window.offset + done, std::span(workspace.buffer.data(), request));
            // Short or failed: a digest of less than the windows would match
            // other files it has nothing in common with.
            if (!read || read.value() != request)
                return std::nullopt;
            workspace.hasher->update(std::span<const std::byte>(workspace.buffer.data(), request));
            done += static_cast<std::int64_t>(request);
        }
    }
    return platform::md5HexString(workspace.hasher->finish());
}

}  // namespace tdl::categories
