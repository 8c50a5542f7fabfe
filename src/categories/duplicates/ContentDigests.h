#pragma once

// MD5 digests of file contents: of the whole file, or of three windows of it
// (start, end, middle) as a cheap first filter for large files.

#include "platform/api/FileContentReader.h"
#include "platform/api/Md5Hasher.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tdl::categories {

// Window length and size threshold of the partial digest, in bytes.
inline constexpr std::int64_t kHashPartBlockLength = 8192;
inline constexpr std::int64_t kPartialHashThreshold = 24576;  // 0x6000
// How much a whole-content digest reads at a time.
inline constexpr std::size_t kWholeDigestReadSize = 256 * 1024;

// One reader's scratch: its read buffer and MD5 context, reused from file to
// file, and the flag that stops its digests. One thread at a time.
struct DigestWorkspace {
    explicit DigestWorkspace(std::unique_ptr<platform::Md5Hasher> md5, std::size_t bufferSize = kWholeDigestReadSize,
                             const std::atomic<bool>* cancelFlag = nullptr)
        : hasher(std::move(md5)), buffer(bufferSize), cancelled(cancelFlag)
    {}
    bool isCancelled() const { return cancelled && cancelled->load(std::memory_order_relaxed); }

    std::unique_ptr<platform::Md5Hasher> hasher;
    std::vector<std::byte> buffer;
    // Set by another thread to end a digest between two reads (it then gives
    // none); null: never.
    const std::atomic<bool>* cancelled = nullptr;
};

struct ContentWindow {
    std::int64_t offset = 0;
    std::int64_t length = 0;

    friend bool operator==(const ContentWindow&, const ContentWindow&) = default;
};

// The windows of a partial digest of a file of `size` bytes, in reading order
// (start, end, middle); empty when the file is to be read whole (smaller than
// `threshold` or than three windows). With 12289 bytes or more the later
// offsets are rounded down to 4096 and the end window runs to the end.
std::vector<ContentWindow> partialDigestWindows(std::int64_t size, std::int64_t windowLength, std::int64_t threshold);

// MD5 of every byte of `file`, as 32 lower-case hex digits. None unless
// exactly `expectedSize` bytes were read: a read error, a file that ends
// early or one that has grown gives no digest; so does a cancel.
std::optional<std::string> md5HashOfFile(platform::OpenedFileContent& file, std::int64_t expectedSize,
                                         DigestWorkspace& workspace);

// MD5 over the windows of partialDigestWindows(size, ...), all fed to one
// context. None when there are no windows, any window could not be read in
// full, or on a cancel.
std::optional<std::string> md5HashOfFileParts(platform::OpenedFileContent& file, std::int64_t size,
                                              std::int64_t threshold, std::int64_t windowLength,
                                              DigestWorkspace& workspace);

}  // namespace tdl::categories
