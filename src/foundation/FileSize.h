#pragma once

#include <cstdint>
#include <string>

namespace tdl::foundation {

// The one way a byte count becomes text in the user interface. Units are
// decimal (1 KB is 1000 bytes) and the text always uses a point and ASCII
// digits, whatever the locale: "999 B", "1 KB", "1.23 MB", "12.3 MB".
class FileSize {
public:
    // The factor between units.
    static constexpr std::uint64_t kKBMultiplier = 1000;

    // Long form: up to 2 decimals below 10 units, 1 from 10 up (none for KB).
    // A negative count keeps its sign: -1500000 is "-1.5 MB".
    static std::string convertToStringFromFileSize(std::int64_t size);
    // Short form: one decimal fewer than the long form.
    static std::string convertToShortStringFromFileSize(std::int64_t size);

    // The formatter behind both, for a magnitude. Counts of 10^18 bytes and
    // more get no unit suffix.
    static std::string formatMemoryStringDot1(std::uint64_t size, bool shortForm);

    // `value` (finite, not negative) rounded to at most `maxFractionDigits`
    // decimals, half to even on its shortest decimal form (so 2.5 gives "2",
    // 1.015 gives "1.02"), trailing zeros and a bare point dropped.
    static std::string decimalText(double value, int maxFractionDigits);
};

// The three-way comparison that puts the larger size first: -1 when `a` is
// larger, 1 when it is smaller, 0 when they are equal.
constexpr int compareInt64Descending(std::int64_t a, std::int64_t b)
{
    return a > b ? -1 : (a < b ? 1 : 0);
}

}  // namespace tdl::foundation
