/*
 * Compares and searches text without regard to case. A pair goes to the TextService only when one
 * is given and either string has a byte outside ASCII; otherwise the bytes are folded one at a
 * time by lowerAsciiChar.
 */
#include "platform/api/CaseInsensitiveText.h"

#include "foundation/AsciiText.h"

#include <algorithm>

namespace tdl::platform {

std::weak_ordering compareIgnoringCase(std::string_view a, std::string_view b, const TextService* text)
{
    if (text && !(foundation::isAscii(a) && foundation::isAscii(b))) {
        const int order = text->compareCaseInsensitive(a, b);
        return order < 0 ? std::weak_ordering::less
            : order > 0  ? std::weak_ordering::greater
                         : std::weak_ordering::equivalent;
    }
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Unsigned, so that bytes from 0x80 up sort after ASCII even where char is signed.
        const auto ca = static_cast<unsigned char>(foundation::lowerAsciiChar(a[i]));
        const auto cb = static_cast<unsigned char>(foundation::lowerAsciiChar(b[i]));
        if (ca != cb)
            return ca < cb ? std::weak_ordering::less : std::weak_ordering::greater;
    }
    // Equal up to the shorter length: "ab" against "ABC" compares 2 with 3 and is less.
    return a.size() <=> b.size();
}

bool containsIgnoringCase(std::string_view haystack, std::string_view needle, const TextService* text)
{
    if (text && !(foundation::isAscii(haystack) && foundation::isAscii(needle)))
        return text->containsCaseInsensitive(haystack, needle);
    const auto found = std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(), [](char x, char y) {
        return foundation::lowerAsciiChar(x) == foundation::lowerAsciiChar(y);
    });
    // An empty needle matches at begin(), which gives false only for an empty haystack.
    return found != haystack.end();
}

}  // namespace tdl::platform
