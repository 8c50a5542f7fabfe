#pragma once

#include <optional>
#include <string>

namespace tdl::platform {

// The running system's version, and the flags a few features read to ask
// whether the system is at least a given macOS 10.x release. Immutable after
// construction.
//
// On Linux there is no macOS product version to test: the flags answer YES,
// as for a missing version (the features they gate are there), while
// version() reports the Linux system's own version for display.
class SystemVersionFlags {
public:
    // `testedVersion`: the product version the flags and isMacOSHasVersion()
    // test against ("10.13.6"); none on Linux. `systemVersion`: what version()
    // answers.
    explicit SystemVersionFlags(std::optional<std::string> testedVersion,
                                std::optional<std::string> systemVersion = std::nullopt);

    bool is_10_9_orHigher() const { return m_is_10_9_orHigher; }
    bool is_10_10_orHigher() const { return m_is_10_10_orHigher; }
    bool is_10_11_orHigher() const { return m_is_10_11_orHigher; }
    bool is_10_12_orHigher() const { return m_is_10_12_orHigher; }
    bool is_10_14_orHigher() const { return m_is_10_14_orHigher; }
    const std::optional<std::string>& version() const { return m_systemVersion; }

    // Whether the tested version stands to `version` as asked: with
    // `orHigher` the system is `version` or later, with `orLower` it is
    // `version` or earlier, with neither it is exactly `version`. YES when
    // either version is missing or both flags are set. Digit runs compare as
    // numbers ("10.10" is after "10.9").
    bool isMacOSHasVersion(const std::optional<std::string>& version, bool orLower, bool orHigher) const;

    // Negative, zero or positive as `a` is before, equal to or after `b`,
    // comparing digit runs by value and other characters by byte.
    static int compareVersions(const std::string& a, const std::string& b);

private:
    std::optional<std::string> m_testedVersion;
    std::optional<std::string> m_systemVersion;
    bool m_is_10_9_orHigher = true;
    bool m_is_10_10_orHigher = true;
    bool m_is_10_11_orHigher = true;
    bool m_is_10_12_orHigher = true;
    bool m_is_10_14_orHigher = true;
};

}  // namespace tdl::platform
