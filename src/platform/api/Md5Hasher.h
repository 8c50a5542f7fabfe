#pragma once

// MD5 (RFC 1321) of a stream of bytes.
//
//     auto hasher = factory.makeMd5Hasher();
//     hasher->reset();
//     hasher->update(bytes);
//     Md5Digest digest = hasher->finish();

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace tdl::platform {

using Md5Digest = std::array<std::uint8_t, 16>;

// One running digest; used by one thread at a time and reused after finish()
// through reset().
class Md5Hasher {
public:
    virtual ~Md5Hasher() = default;
    // Starts a new digest, dropping whatever was added before.
    virtual void reset() = 0;
    virtual void update(std::span<const std::byte> bytes) = 0;
    // The digest of everything added since reset(); reset() before reusing.
    virtual Md5Digest finish() = 0;
};

// Safe to share between threads.
class Md5HasherFactory {
public:
    virtual ~Md5HasherFactory() = default;
    virtual std::unique_ptr<Md5Hasher> makeMd5Hasher() const = 0;
};

// 32 lower-case hexadecimal digits, each byte high nibble first.
inline std::string md5HexString(const Md5Digest& digest)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(32, '0');
    for (std::size_t i = 0; i < digest.size(); ++i) {
        text[2 * i] = kDigits[digest[i] >> 4];
        text[2 * i + 1] = kDigits[digest[i] & 0x0F];
    }
    return text;
}

}  // namespace tdl::platform
