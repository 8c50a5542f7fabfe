/*
 * Fills a node's dates and screenshot state from one status read, leaving the defaults when that
 * read fails, and recognises screenshot names by comparing the stem with fixed patterns.
 */
#include "filetree/tree/FileSystemItemAttributes.h"

#include "platform/api/FileAttributeReader.h"

namespace tdl::filetree {

namespace {

bool digits(std::string_view s, std::size_t at, std::size_t count)
{
    if (at + count > s.size())
        return false;
    for (std::size_t i = at; i < at + count; ++i)
        if (s[i] < '0' || s[i] > '9')
            return false;
    return true;
}

// `pattern`: 'd' a digit, any other character itself.
bool matches(std::string_view s, std::string_view pattern)
{
    // Equal lengths keep pattern[i] in range and make the match cover the whole stem:
    // "Screenshot_20240501_123000 (1)" fails.
    if (s.size() != pattern.size())
        return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (pattern[i] == 'd') {
            if (!digits(s, i, 1))
                return false;
        } else if (s[i] != pattern[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool FileSystemItemAttributes::isScreenshotFileName(std::string_view name)
{
    // Only the last dot is cut, so "Screenshot 2024-05-01 at 12.30.00.png" keeps the dots of its
    // time. Without an extension the cut would take ".00" and the pattern would fail.
    auto dot = name.rfind('.');
    std::string_view stem = dot == std::string_view::npos ? name : name.substr(0, dot);
    return matches(stem, "Screenshot from dddd-dd-dd dd-dd-dd") || matches(stem, "Screenshot_dddddddd_dddddd") ||
        matches(stem, "Screenshot dddd-dd-dd at dd.dd.dd");
}

FileSystemItemAttributes::FileSystemItemAttributes(const std::string& path)
{
    const auto& reader = platform::FileAttributeReader::system();
    auto status = reader.status(path);
    if (!status)
        return;
    m_fileModificationDate = status->modificationDate;
    m_fileCreationDate = status->creationDate;
    std::string_view name = path;
    if (auto slash = name.rfind('/'); slash != std::string_view::npos)
        name = name.substr(slash + 1);
    // The name is judged first; the extended attribute is read only when the name does not match.
    m_isScreenshot = isScreenshotFileName(name) || reader.hasExtendedAttribute(path, kScreenCaptureAttributeName);
}

}  // namespace tdl::filetree
