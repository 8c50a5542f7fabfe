#include "foundation/FileSize.h"

#include <array>
#include <cassert>
#include <charconv>
#include <cmath>

namespace tdl::foundation {

namespace {

constexpr std::array<const char*, 6> kUnitSuffixes = {"", " KB", " MB", " GB", " TB", " PB"};

// Adds one to the last digit of `digits` (ASCII, with at most one '.'),
// carrying leftwards; "9.99" becomes "10.00".
void incrementDecimal(std::string& digits)
{
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] == '.')
            continue;
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

}  // namespace

std::string FileSize::decimalText(double value, int maxFractionDigits)
{
    assert(std::isfinite(value) && value >= 0 && maxFractionDigits >= 0);
    // The shortest text that reads back as the same double: the digits a
    // person would write, so ties are judged on them, not on binary noise.
    std::array<char, 400> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    assert(ec == std::errc());
    std::string text(buffer.data(), end);

    const auto point = text.find('.');
    if (point != std::string::npos) {
        const std::size_t keep = point + 1 + static_cast<std::size_t>(maxFractionDigits);
        if (keep < text.size()) {
            const char first = text[keep];
            const bool restNonZero = text.find_first_not_of('0', keep + 1) != std::string::npos;
            std::string kept = text.substr(0, maxFractionDigits == 0 ? point : keep);
            const char last = kept.back();
            const bool up = first > '5' || (first == '5' && (restNonZero || ((last - '0') % 2) == 1));
            if (up)
                incrementDecimal(kept);
            text = std::move(kept);
        }
        if (text.find('.') != std::string::npos) {
            while (text.back() == '0')
                text.pop_back();
            if (text.back() == '.')
                text.pop_back();
        }
    }
    return text;
}

std::string FileSize::formatMemoryStringDot1(std::uint64_t size, bool shortForm)
{
    if (size < kKBMultiplier)
        return std::to_string(size) + " B";

    const auto k = static_cast<double>(kKBMultiplier);
    double value = static_cast<double>(size) / k;
    std::size_t unit = 1;
    // The unit is chosen before rounding: 999999 bytes is "1000 KB".
    while (value >= k) {
        value /= k;
        ++unit;
    }

    int decimals = 0;
    if (unit >= 2) {
        if (shortForm)
            decimals = value < 10 ? 1 : 0;
        else
            decimals = value < 10 ? 2 : 1;
    }
    std::string text = decimalText(value, decimals);
    if (unit < kUnitSuffixes.size())
        text += kUnitSuffixes[unit];
    return text;
}

namespace {

std::string signedSizeText(std::int64_t size, bool shortForm)
{
    if (size >= 0)
        return FileSize::formatMemoryStringDot1(static_cast<std::uint64_t>(size), shortForm);
    // The magnitude in unsigned arithmetic, so the lowest count has one too.
    const std::uint64_t magnitude = std::uint64_t{0} - static_cast<std::uint64_t>(size);
    return "-" + FileSize::formatMemoryStringDot1(magnitude, shortForm);
}

}  // namespace

std::string FileSize::convertToStringFromFileSize(std::int64_t size)
{
    return signedSizeText(size, false);
}

std::string FileSize::convertToShortStringFromFileSize(std::int64_t size)
{
    return signedSizeText(size, true);
}

}  // namespace tdl::foundation
