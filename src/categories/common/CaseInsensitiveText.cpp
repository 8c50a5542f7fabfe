/*
 * Orders, searches and lowercases names without regard to letter case. The two comparisons ask
 * isAscii about both arguments and call the text service only when one is given and at least one
 * argument holds a byte of 0x80 or above; otherwise they work byte by byte through foldAscii,
 * which changes A to Z alone.
 */
#include "categories/common/CaseInsensitiveText.h"

#include <algorithm>

namespace tdl::categories {

namespace {

bool isAscii(std::string_view text)
{
    // Where char is signed, a byte such as 0xC3 is negative and would pass as below 0x80 without
    // the cast.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char foldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string asciiLowercased(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), foldAscii);
    return result;
}

std::weak_ordering compareIgnoringCase(std::string_view a, std::string_view b, const platform::TextService* text)
{
    if (text && !(isAscii(a) && isAscii(b))) {
        const int order = text->compareCaseInsensitive(a, b);
        return order < 0 ? std::weak_ordering::less
            : order > 0  ? std::weak_ordering::greater
                         : std::weak_ordering::equivalent;
    }
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Unsigned values make bytes of 0x80 and above sort after ASCII whatever the sign of char.
        const auto ca = static_cast<unsigned char>(foldAscii(a[i]));
        const auto cb = static_cast<unsigned char>(foldAscii(b[i]));
        if (ca != cb)
            return ca < cb ? std::weak_ordering::less : std::weak_ordering::greater;
    }
    // With the shared prefix equal, the shorter name comes first: "Read" sorts before "README", as
    // 4 < 6.
    return a.size() <=> b.size();
}

bool containsIgnoringCase(std::string_view haystack, std::string_view needle, const platform::TextService* text)
{
    if (text && !(isAscii(haystack) && isAscii(needle)))
        return text->containsCaseInsensitive(haystack, needle);
    const auto found = std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(),
                                   [](char a, char b) { return foldAscii(a) == foldAscii(b); });
    return found != haystack.end();
}

}  // namespace tdl::categories
