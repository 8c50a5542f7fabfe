#pragma once

#include "platform/api/TextService.h"

namespace tdl::testsupport {

// A text service without Qt for the tests of the layers that are handed one:
// case folding and lower case of ASCII and of the Latin-1 letters (U+00C0-U+00DE
// fold to U+00E0-U+00FE), and NFC/NFD of the five vowels with an acute accent. Bytes
// that are not such UTF-8 compare as themselves. No regular expressions; the
// number and date formats are plain.
class SimpleTextService final : public platform::TextService {
public:
    std::string normalized(std::string_view text, platform::NormalizationForm form) const override;
    std::string lowercased(std::string_view text) const override;
    int compareCaseInsensitive(std::string_view a, std::string_view b) const override;
    bool containsCaseInsensitive(std::string_view haystack, std::string_view needle) const override;
    std::size_t graphemeCount(std::string_view text) const override;
    foundation::Result<std::shared_ptr<const platform::TextRegex>, platform::RegexError> makeRegex(
        std::string_view pattern, platform::RegexOptions options = {}) const override;
    std::string formatNumber(double value, int maxFractionDigits) const override;
    std::string formatDate(foundation::StoredDate date, platform::DateFormatStyle dateStyle,
                           platform::DateFormatStyle timeStyle) const override;
};

}  // namespace tdl::testsupport
