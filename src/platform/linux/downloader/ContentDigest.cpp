/*
 * Hashes a byte string in one OpenSSL call and spells the digest as lower-case hex; if hashing
 * fails the text is empty, which equals no 64-digit digest.
 */
#include "platform/linux/downloader/ContentDigest.h"

#include <openssl/evp.h>

namespace tdl::platform {

std::string sha256Hex(std::string_view data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        return {};
    static const char* const kHex = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        text += kHex[digest[i] >> 4];
        text += kHex[digest[i] & 0xF];
    }
    return text;
}

}  // namespace tdl::platform
