/*
 * Finds a version text for the running system, from the os-release files first and the kernel
 * release second. read() takes the first path that opens, hands its whole text to
 * osReleaseValue(), and falls through to uname when that gives nothing. osReleaseValue() scans
 * line by line and passes each matching value through unquoted().
 */
#include "platform/linux/LinuxSystemVersion.h"

#include <fstream>
#include <sstream>
#include <sys/utsname.h>

namespace tdl::platform {

namespace {

std::string unquoted(std::string value)
{
    if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'')
        return value.substr(1, value.size() - 2);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        std::string plain;
        for (std::size_t i = 1; i + 1 < value.size(); ++i) {
            // The second test keeps the closing quote from being taken as an escaped character: in
            // "a\" the backslash is the last inner character and stays.
            if (value[i] == '\\' && i + 2 < value.size())
                ++i;
            plain += value[i];
        }
        return plain;
    }
    return value;
}

}  // namespace

std::optional<std::string> LinuxSystemVersion::osReleaseValue(const std::string& text, const std::string& key)
{
    std::istringstream lines(text);
    std::string line;
    std::optional<std::string> value;
    while (std::getline(lines, line)) {
        // The "=" must follow the key directly, so VERSION does not match VERSION_ID=12, which has
        // "_" there.
        if (!line.starts_with(key) || line.size() <= key.size() || line[key.size()] != '=')
            continue;
        std::string raw = line.substr(key.size() + 1);
        while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\t' || raw.back() == '\r'))
            raw.pop_back();
        value = unquoted(raw);  // a later assignment wins, as in a shell
    }
    if (value && value->empty())
        return std::nullopt;
    return value;
}

std::optional<std::string> LinuxSystemVersion::read(const std::vector<std::string>& osReleasePaths)
{
    for (const auto& path : osReleasePaths) {
        std::ifstream file(path);
        if (!file)
            continue;
        std::stringstream text;
        text << file.rdbuf();
        if (auto version = osReleaseValue(text.str(), "VERSION_ID"))
            return version;
        break;  // the file that exists is the system's, even without a version
    }
    utsname names{};
    if (::uname(&names) == 0 && names.release[0] != '\0')
        return std::string(names.release);
    return std::nullopt;
}

}  // namespace tdl::platform
