#pragma once

#include <algorithm>
#include <string>
#include <string_view>

// Byte-wise text helpers for the ASCII range. Bytes of 0x80 and above (UTF-8
// sequences, or bytes of a name that is not UTF-8 at all) pass through
// unchanged: folding them is the text service's work.
namespace tdl::foundation {

constexpr char lowerAsciiChar(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// `text` with A-Z lowered to a-z; every other byte is kept.
inline std::string lowerAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = lowerAsciiChar(c);
    return out;
}

// Whether every byte of `text` is below 0x80.
constexpr bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Whether `a` and `b` are equal once A-Z are lowered.
constexpr bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lowerAsciiChar(x) == lowerAsciiChar(y);
           });
}

}  // namespace tdl::foundation
