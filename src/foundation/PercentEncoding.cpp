/*
 * Escapes a string byte by byte for use in URLs, leaving the unreserved characters and the
 * caller's extra ones as they are.
 */
#include "foundation/PercentEncoding.h"

namespace tdl::foundation {

std::string percentEncoded(const std::string& text, std::string_view keep)
{
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so the shift below stays within 0 to 15: byte 0xC3 becomes "%C3".
    for (const unsigned char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~' || (c != 0 && keep.find(static_cast<char>(c)) != keep.npos);
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

}  // namespace tdl::foundation
