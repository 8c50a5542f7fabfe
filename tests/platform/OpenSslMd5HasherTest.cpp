/*
 * Checks MD5 results against known digests, with input fed in pieces and one hasher used for
 * several messages.
 */
#include "platform/linux/OpenSslMd5Hasher.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tdl::platform {
namespace {

// Gives a view of the text without copying it, so the text must outlive the result.
std::span<const std::byte> bytesOf(std::string_view text)
{
    return std::as_bytes(std::span(text.data(), text.size()));
}

// RFC 1321, appendix A.5.
TEST(OpenSslMd5HasherTest, GivesTheReferenceDigestsAndCanBeReused)
{
    struct Case {
        std::string input;
        const char* digest;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    // One hasher serves all cases, so state left over from a finished digest would spoil the next.
    OpenSslMd5Hasher hasher;
    for (const Case& c : cases) {
        hasher.reset();
        // Fed in two halves: the split must not matter.
        std::string_view input = c.input;
        // "abc" is fed as "a" and "bc", while "a" starts with an empty update. The 80 digits go in
        // as 40 and 40, so the second update crosses MD5's 64-byte block boundary.
        hasher.update(bytesOf(input.substr(0, input.size() / 2)));
        hasher.update(bytesOf(input.substr(input.size() / 2)));
        EXPECT_EQ(md5HexString(hasher.finish()), c.digest) << c.input;
    }
}

TEST(OpenSslMd5HasherTest, ResetDropsWhatWasAddedBefore)
{
    OpenSslMd5HasherFactory factory;
    auto hasher = factory.makeMd5Hasher();
    hasher->update(bytesOf("something else"));
    hasher->reset();
    hasher->update(bytesOf("abc"));
    // The digest of "abc" alone, as in the table above.
    EXPECT_EQ(md5HexString(hasher->finish()), "900150983cd24fb0d6963f7d28e17f72");
}

}  // namespace
}  // namespace tdl::platform
