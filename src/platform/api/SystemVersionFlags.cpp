/*
 * Orders dotted version strings and answers "at least this release" questions from that order. The
 * constructor works out each flag once through isMacOSHasVersion(), which leaves the ordering to
 * compareVersions(), and the getters only read the stored results.
 */
#include "platform/api/SystemVersionFlags.h"

#include <cctype>

namespace tdl::platform {

namespace {

bool isDigit(char c)
{
    // The cast matters for bytes above 127: passing a negative char to isdigit is undefined.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

SystemVersionFlags::SystemVersionFlags(std::optional<std::string> testedVersion,
                                       std::optional<std::string> systemVersion)
    : m_testedVersion(std::move(testedVersion)), m_systemVersion(std::move(systemVersion))
{
    // Reads m_testedVersion, which the initializer list has already set.
    m_is_10_9_orHigher = isMacOSHasVersion("10.9", false, true);
    m_is_10_10_orHigher = isMacOSHasVersion("10.10", false, true);
    m_is_10_11_orHigher = isMacOSHasVersion("10.11", false, true);
    m_is_10_12_orHigher = isMacOSHasVersion("10.12", false, true);
    m_is_10_14_orHigher = isMacOSHasVersion("10.14", false, true);
}

bool SystemVersionFlags::isMacOSHasVersion(const std::optional<std::string>& version, bool orLower, bool orHigher) const
{
    if (!version || !m_testedVersion || (orLower && orHigher))
        return true;
    // The asked version comes first, so "or higher" needs a result of zero or less: "10.9" against
    // a tested "10.13.6" gives -1, as the run "9" is shorter than "13", and the answer is true.
    const int order = compareVersions(*version, *m_testedVersion);
    if (orHigher)
        return order <= 0;
    if (orLower)
        return order >= 0;
    return order == 0;
}

int SystemVersionFlags::compareVersions(const std::string& a, const std::string& b)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            // Compare the runs by value: skip leading zeros, then the longer
            // run is larger, then digit by digit.
            while (i < a.size() && a[i] == '0')
                ++i;
            while (j < b.size() && b[j] == '0')
                ++j;
            std::size_t endA = i;
            std::size_t endB = j;
            while (endA < a.size() && isDigit(a[endA]))
                ++endA;
            while (endB < b.size() && isDigit(b[endB]))
                ++endB;
            if (endA - i != endB - j)
                return endA - i < endB - j ? -1 : 1;
            for (; i < endA; ++i, ++j)
                if (a[i] != b[j])
                    return a[i] < b[j] ? -1 : 1;
            // Both indices now stand past equal runs, even all-zero ones, so "10.09" equals
            // "10.9".
            continue;
        }
        if (a[i] != b[j])
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]) ? -1 : 1;
        ++i;
        ++j;
    }
    // Leftover text makes the longer string later: "10.10.0" comes after "10.10", not equal to it.
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

}  // namespace tdl::platform
