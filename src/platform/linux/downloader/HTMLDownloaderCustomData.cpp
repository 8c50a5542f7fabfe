/*
 * Parses the custom text once, in the constructor, and answers lookups from the resulting
 * dictionary. Absent text leaves no dictionary and empty text an empty one; lookups find nothing
 * in either. The integer readers at the end serve the refresh rate here and the descriptor's
 * numbers elsewhere.
 */
#include "platform/linux/downloader/HTMLDownloaderCustomData.h"

#include <climits>
#include <vector>

namespace tdl::platform {

namespace {

// Keeps empty parts and returns at least one: "a;;b" gives "a", "" and "b", and empty text gives
// one empty part.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        const auto end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

}  // namespace

HTMLDownloaderCustomData::HTMLDownloaderCustomData(const std::optional<std::string>& text)
{
    if (!text)
        return;
    m_customData.emplace();
    for (const auto& item : split(*text, ';')) {
        auto parts = split(item, ':');
        // "a:" stores an empty value, while "a:b:c" has three parts and is dropped, so a value
        // cannot contain a colon.
        if (parts.size() == 2)
            (*m_customData)[parts[0]] = std::move(parts[1]);
    }
}

std::optional<std::string> HTMLDownloaderCustomData::objectForKey(const std::optional<std::string>& key) const
{
    if (!key || !m_customData)
        return std::nullopt;
    const auto found = m_customData->find(*key);
    if (found == m_customData->end())
        return std::nullopt;
    return found->second;
}

int HTMLDownloaderCustomData::refreshRate() const
{
    const auto value = objectForKey(std::string("refresh-rate"));
    return value ? leadingInt(*value) : 0;
}

std::optional<std::string> HTMLDownloaderCustomData::autoShow() const
{
    return objectForKey(std::string("auto-show"));
}

std::optional<std::string> HTMLDownloaderCustomData::showSettings() const
{
    return objectForKey(std::string("show-settings"));
}

long long leadingInteger(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        // Tested before multiplying, since signed overflow is undefined. For a last digit 7 the
        // bound is 922337203685477580, so 9223372036854775807 still fits; with a last digit 8 the
        // bound is one lower and the result saturates.
        if (value > (LLONG_MAX - digit) / 10)
            return negative ? LLONG_MIN : LLONG_MAX;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

int leadingInt(const std::string& text)
{
    const long long value = leadingInteger(text);
    // Clamps instead of wrapping: "3000000000" gives 2147483647.
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

}  // namespace tdl::platform
