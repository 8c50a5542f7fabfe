#pragma once

#include <map>
#include <optional>
#include <string>

namespace tdl::platform {

// The free-form key and value text of a bundle ("refresh-rate:7200;auto-show:yes"),
// parsed once. Immutable.
class HTMLDownloaderCustomData {
public:
    // Items are split at every ";", each item at every ":"; an item of
    // exactly two parts stores the second under the first (a later key
    // replaces an earlier one), any other item is skipped. No blanks are
    // trimmed. No text: no dictionary.
    explicit HTMLDownloaderCustomData(const std::optional<std::string>& text);

    const std::optional<std::map<std::string, std::string>>& customData() const { return m_customData; }
    std::optional<std::string> objectForKey(const std::optional<std::string>& key) const;
    // "refresh-rate" read as an integer; 0 when absent.
    int refreshRate() const;
    std::optional<std::string> autoShow() const;
    std::optional<std::string> showSettings() const;

private:
    std::optional<std::map<std::string, std::string>> m_customData;
};

// The platform's reading of a decimal integer: blanks skipped, an optional
// sign, then the digits up to the first other character; no digits give 0;
// a value out of range saturates.
long long leadingInteger(const std::string& text);
int leadingInt(const std::string& text);

}  // namespace tdl::platform
