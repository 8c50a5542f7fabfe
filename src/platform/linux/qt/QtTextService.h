#pragma once

#include "platform/api/TextService.h"

namespace tdl::platform {

// The text service on Qt Core: QString normalisation and case folding,
// Qt's text boundaries for graphemes, QRegularExpression (PCRE2 with Unicode
// properties) and QLocale. Needs no QCoreApplication.
class QtTextService final : public TextService {
public:
    std::string normalized(std::string_view text, NormalizationForm form) const override;
    std::string lowercased(std::string_view text) const override;
    int compareCaseInsensitive(std::string_view a, std::string_view b) const override;
    bool containsCaseInsensitive(std::string_view haystack, std::string_view needle) const override;
    std::size_t graphemeCount(std::string_view text) const override;
    foundation::Result<std::shared_ptr<const TextRegex>, RegexError> makeRegex(
        std::string_view pattern, RegexOptions options = {}) const override;
    std::string formatNumber(double value, int maxFractionDigits) const override;
    std::string formatDate(foundation::StoredDate date, DateFormatStyle dateStyle,
                           DateFormatStyle timeStyle) const override;
};

}  // namespace tdl::platform
