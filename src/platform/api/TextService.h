#pragma once

#include "foundation/Result.h"
#include "foundation/SettingsStore.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tdl::platform {

enum class NormalizationForm {
    nfc = 0,  // composed
    nfd = 1,  // decomposed
};

// How a date or a time of day is written in the user's locale; `none` leaves
// that half out.
enum class DateFormatStyle {
    none = 0,
    shortStyle = 1,  // "21/03/2024", "14:05"
    longStyle = 2,   // "Thursday, 21 March 2024", "14:05:09 CET"
};

// One match of a regular expression. Offsets and lengths count UTF-8 bytes of
// the searched text (of its U+FFFD form when it is not valid UTF-8); a group
// that did not take part is empty.
struct TextMatch {
    struct Span {
        std::size_t offset = 0;
        std::size_t length = 0;
        bool operator==(const Span&) const = default;
    };
    Span whole;
    std::vector<std::optional<Span>> groups;  // capture groups 1...n
};

// A compiled Unicode regular expression (Perl syntax; \w, \d, \b and classes
// know Unicode properties). Immutable; safe from any thread.
class TextRegex {
public:
    virtual ~TextRegex() = default;
    // Whether the expression matches somewhere in `text`.
    virtual bool matches(std::string_view text) const = 0;
    // The first match at or after byte `from`, or none.
    virtual std::optional<TextMatch> firstMatch(std::string_view text, std::size_t from = 0) const = 0;
};

struct RegexOptions {
    bool caseInsensitive = false;
};

// Why a pattern did not compile, with the position (UTF-8 bytes) the engine
// points at.
struct RegexError {
    std::string message;
    std::size_t offset = 0;
};

// The Unicode and locale work of the application: text is UTF-8 in and out.
// Text that is not valid UTF-8 (file names may hold any bytes) is never
// rewritten by normalisation, and compares and counts with each bad byte as
// U+FFFD. Implementations are stateless and safe from any thread.
class TextService {
public:
    virtual ~TextService() = default;

    // `text` in the given normalisation form; invalid UTF-8 comes back as it is.
    virtual std::string normalized(std::string_view text, NormalizationForm form) const = 0;

    // `text` in lower case by the Unicode case mappings ("KOPIE" and "Копия"
    // to "kopie" and "копия"); invalid UTF-8 gets A-Z lowered and every other
    // byte kept.
    virtual std::string lowercased(std::string_view text) const = 0;

    // Compares by Unicode case folding, canonically equivalent texts (NFC and
    // NFD of the same name) equal: negative, zero or positive.
    virtual int compareCaseInsensitive(std::string_view a, std::string_view b) const = 0;
    // Whether `needle` occurs in `haystack`, by the same rules as the compare.
    virtual bool containsCaseInsensitive(std::string_view haystack, std::string_view needle) const = 0;

    // User-perceived characters: "e" + combining acute is one, a flag is one.
    virtual std::size_t graphemeCount(std::string_view text) const = 0;

    virtual foundation::Result<std::shared_ptr<const TextRegex>, RegexError> makeRegex(
        std::string_view pattern, RegexOptions options = {}) const = 0;

    // `value` in the user's locale, without digit grouping, with at most
    // `maxFractionDigits` decimals and no trailing zeros ("1,5" in German).
    virtual std::string formatNumber(double value, int maxFractionDigits) const = 0;
    // `date` in the local time zone, written in the user's locale.
    virtual std::string formatDate(foundation::StoredDate date, DateFormatStyle dateStyle,
                                   DateFormatStyle timeStyle) const = 0;
};

}  // namespace tdl::platform
