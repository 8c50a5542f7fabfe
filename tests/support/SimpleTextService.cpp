/*
 * Works on UTF-8 bytes directly, with a small table of accented vowels and arithmetic on two-byte
 * Latin-1 sequences. Comparison, search and counting share one path: the text is composed first,
 * then turned into a list of case-folded units, and the lists are compared, searched or measured.
 * Lower-casing edits the bytes in place without composing them.
 */
#include "support/SimpleTextService.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace tdl::testsupport {

namespace {

// The vowels with an acute accent: base letter and the second byte of the
// precomposed form (U+00C1 "\xC3\x81" ... U+00FA "\xC3\xBA").
struct Acute {
    char base;
    unsigned char composedLow;
};
constexpr Acute kAcutes[] = {{'A', 0x81}, {'E', 0x89}, {'I', 0x8D}, {'O', 0x93}, {'U', 0x9A},
                             {'a', 0xA1}, {'e', 0xA9}, {'i', 0xAD}, {'o', 0xB3}, {'u', 0xBA}};
constexpr std::string_view kCombiningAcute = "\xCC\x81";  // U+0301

// Code points of Latin-1 two-byte sequences; any other byte stands for itself
// (above 0xFF so it never equals a code point), folded to lower case.
std::vector<unsigned> folded(std::string_view text)
{
    std::vector<unsigned> out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A stray byte 0xC3 becomes 0x1C3, outside both ranges folded below.
        unsigned unit = c < 0x80 ? c : 0x100u + c;
        if ((c == 0xC2 || c == 0xC3) && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0xBF) {
                // Joins the low five bits of the first byte with the low six of the second: C3 89
                // gives 0xC0 | 0x09 = U+00C9, which then folds to U+00E9.
                unit = ((c & 0x1Fu) << 6) | (next & 0x3Fu);
                ++i;
            }
        }
        // U+00D7 is the multiplication sign; adding 0x20 would turn it into the division sign
        // U+00F7.
        if ((unit >= 'A' && unit <= 'Z') || (unit >= 0xC0 && unit <= 0xDE && unit != 0xD7))
            unit += 0x20;
        out.push_back(unit);
    }
    return out;
}

}  // namespace

std::string SimpleTextService::normalized(std::string_view text, platform::NormalizationForm form) const
{
    std::string out(text);
    for (const Acute& acute : kAcutes) {
        const std::string decomposed = std::string(1, acute.base) + std::string(kCombiningAcute);
        const std::string composed = {'\xC3', static_cast<char>(acute.composedLow)};
        // One table serves both directions: for NFC "E" CC 81 becomes C3 89, and for NFD the
        // reverse. Any form other than nfc is treated as NFD.
        const std::string& from = form == platform::NormalizationForm::nfc ? decomposed : composed;
        const std::string& to = form == platform::NormalizationForm::nfc ? composed : decomposed;
        // The search resumes after the inserted text, so a replacement is not examined again for
        // the same vowel.
        for (auto at = out.find(from); at != std::string::npos; at = out.find(from, at + to.size()))
            out.replace(at, from.size(), to);
    }
    return out;
}

std::string SimpleTextService::lowercased(std::string_view text) const
{
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'A' && c <= 'Z') {
            out[i] = static_cast<char>(c + 0x20);
        } else if (c == 0xC3 && i + 1 < out.size()) {
            // U+00C0-U+00DE (but U+00D7) are "\xC3\x80"-"\xC3\x9E"; lower case adds 0x20.
            const auto next = static_cast<unsigned char>(out[i + 1]);
            // The second byte alone carries the case: C3 89 becomes C3 A9, and the text keeps its
            // length.
            if (next >= 0x80 && next <= 0x9E && next != 0x97)
                out[i + 1] = static_cast<char>(next + 0x20);
            ++i;
        }
    }
    return out;
}

int SimpleTextService::compareCaseInsensitive(std::string_view a, std::string_view b) const
{
    // Composing first makes both spellings of an accented vowel one unit; folding alone would
    // leave the combining accent as separate units. The order is by unit value, not by any
    // language's rules.
    const auto x = folded(normalized(a, platform::NormalizationForm::nfc));
    const auto y = folded(normalized(b, platform::NormalizationForm::nfc));
    return x < y ? -1 : x > y ? 1 : 0;
}

bool SimpleTextService::containsCaseInsensitive(std::string_view haystack, std::string_view needle) const
{
    const auto h = folded(normalized(haystack, platform::NormalizationForm::nfc));
    const auto n = folded(normalized(needle, platform::NormalizationForm::nfc));
    return std::search(h.begin(), h.end(), n.begin(), n.end()) != h.end();
}

std::size_t SimpleTextService::graphemeCount(std::string_view text) const
{
    // An "e" followed by the combining acute counts as one, because it is composed before the
    // units are counted.
    return folded(normalized(text, platform::NormalizationForm::nfc)).size();
}

foundation::Result<std::shared_ptr<const platform::TextRegex>, platform::RegexError> SimpleTextService::makeRegex(
    std::string_view, platform::RegexOptions) const
{
    return foundation::Failure{platform::RegexError{"no regular expressions in the simple text service", 0}};
}

std::string SimpleTextService::formatNumber(double value, int maxFractionDigits) const
{
    char text[64];
    // A negative digit count is raised to 0, since printf takes a negative precision as none given
    // and would print six digits.
    std::snprintf(text, sizeof text, "%.*f", std::max(0, maxFractionDigits), value);
    std::string out(text);
    // Zeros go only after a decimal point: with two digits 2.5 prints as "2.50" and ends as "2.5",
    // 3 goes from "3.00" to "3", and 100 with no digits stays "100".
    if (out.find('.') != std::string::npos) {
        while (out.back() == '0')
            out.pop_back();
        if (out.back() == '.')
            out.pop_back();
    }
    return out;
}

std::string SimpleTextService::formatDate(foundation::StoredDate date, platform::DateFormatStyle,
                                          platform::DateFormatStyle) const
{
    // Both styles are ignored; the result is the whole seconds since the clock's epoch, with any
    // fraction cut off.
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(date.time_since_epoch()).count());
}

}  // namespace tdl::testsupport
