/*
 * Converts between UTF-8 bytes and UTF-16 code units without losing malformed input. toUtf16 walks
 * the bytes, takes one code point at a time from decodeOne and escapes a single byte when that
 * returns 0; toUtf8 reverses both steps, encoding through appendUtf8. The scheme relies on
 * decodeOne refusing encoded surrogates, so a lone low surrogate made by toUtf16 can only be an
 * escape.
 */
#include "autoselection/names/Utf16Text.h"

#include <cstdint>

namespace tdl::autoselection {

namespace {

// Only bytes from 0x80 up can fail to decode, so escapes run from U+DC80 to U+DCFF: byte 0xE2
// becomes U+DCE2.
constexpr char16_t kEscapeBase = 0xDC00;

// The code point of the valid UTF-8 sequence at `at` and its length, or a
// length of 0 when the bytes there are not one (bad lead, truncated,
// overlong, surrogate or beyond U+10FFFF).
std::size_t decodeOne(std::string_view text, std::size_t at, char32_t& codePoint)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    // Leads 0xC0 and 0xC1 could only begin overlong forms and leads above 0xF4 only values past
    // U+10FFFF, so they fall through to 0, as does a stray continuation byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    // Has to come before the loop, because byte() does no bounds check.
    if (at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if ((next & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (next & 0x3F);
    }
    // E0 80 80 decodes to 0, below the three-byte minimum 0x800, and ED A0 80 to the surrogate
    // 0xD800; both are refused.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    codePoint = value;
    return length;
}

// Does no validation: a surrogate passed in is written as three bytes like any other value below
// 0x10000.
void appendUtf8(std::string& out, char32_t value)
{
    if (value < 0x80) {
        out += static_cast<char>(value);
    } else if (value < 0x800) {
        out += static_cast<char>(0xC0 | (value >> 6));
        out += static_cast<char>(0x80 | (value & 0x3F));
    } else if (value < 0x10000) {
        out += static_cast<char>(0xE0 | (value >> 12));
        out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (value & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (value >> 18));
        out += static_cast<char>(0x80 | ((value >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (value & 0x3F));
    }
}

}  // namespace

std::u16string toUtf16(std::string_view text)
{
    std::u16string out;
    // Enough for any input: a four-byte sequence gives two units, everything else one.
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        char32_t value = 0;
        const std::size_t length = decodeOne(text, at, value);
        if (length == 0) {
            out += static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(text[at]));
            // Steps over one byte only, so decoding resumes at the very next one: E2 41 gives
            // U+DCE2 and then "A".
            ++at;
            continue;
        }
        if (value >= 0x10000) {
            // U+1F600 leaves 0xF600 here, which splits into D83D and DE00.
            value -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (value >> 10));
            out += static_cast<char16_t>(0xDC00 + (value & 0x3FF));
        } else {
            out += static_cast<char16_t>(value);
        }
        at += length;
    }
    return out;
}

std::string toUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char16_t unit = text[at];
        // Pairs are tested before escapes, since the low half of a real pair may itself lie in
        // U+DC80 to U+DCFF.
        if (unit >= 0xD800 && unit <= 0xDBFF && at + 1 < text.size() && text[at + 1] >= 0xDC00 &&
            text[at + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[at + 1] - 0xDC00));
            ++at;
        } else if (unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF) {
            out += static_cast<char>(unit - kEscapeBase);  // an escaped byte
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace tdl::autoselection
