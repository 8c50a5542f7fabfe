#pragma once

#include <chrono>
#include <cstdint>

namespace tdl::filetree {

// A moment as whole seconds since 1904-01-01 00:00 UTC, split as the classic
// UTC date-time record: high 16 bits, low 32 bits, and a 1/65536 s fraction
// that the age computation ignores.
struct UTCDateTime {
    std::uint16_t highSeconds = 0;
    std::uint32_t lowSeconds = 0;
    std::uint16_t fraction = 0;

    // Seconds between 1904-01-01 and 1970-01-01, both UTC (exact: no extra hours).
    static constexpr std::int64_t kUnixEpochIn1904Seconds = 2082844800;

    std::int64_t seconds() const { return (static_cast<std::int64_t>(highSeconds) << 32) | lowSeconds; }
    // Unix seconds to the 1904 scale, in 64 bits (no 32-bit wrap in 2040).
    // Times before 1904 (which the record cannot hold) give the zero record.
    static UTCDateTime fromUnixSeconds(std::int64_t unixSeconds);
    static UTCDateTime fromDate(std::chrono::system_clock::time_point date);
};

// Turns a modification time into the age bucket stored in a node's packed
// byte (0 newest .. 6 a year or older).
//
// One instance per scan: the scanner makes it when the scan starts (the "scan
// time") and the workers read it in parallel; it never changes after
// construction, so no lock is needed. Ages are measured from that moment, not
// from the start of the process.
class FileAgeBuckets {
public:
    // "Now" is `scanTime`; the month and year spans follow the (UTC) calendar from it.
    explicit FileAgeBuckets(std::chrono::system_clock::time_point scanTime);

    // Age bucket 0-6 of a time; 0 for the zero record, for a zero "now", and
    // for times after "now".
    std::uint8_t getTimeCodeU(const UTCDateTime& time) const;
    // The same for a Unix time in seconds; 0 for seconds <= 0 (unknown times).
    std::uint8_t timeCodeForUnixSeconds(std::int64_t unixSeconds) const;

    std::int64_t curTimeSeconds() const { return m_curTimeSeconds; }
    std::int64_t secondsIn1Week() const { return m_secondsIn1Week; }
    std::int64_t secondsIn2Weeks() const { return m_secondsIn2Weeks; }
    std::int64_t secondsIn1Month() const { return m_secondsIn1Month; }
    std::int64_t secondsIn3Months() const { return m_secondsIn3Months; }
    std::int64_t secondsIn6Months() const { return m_secondsIn6Months; }
    std::int64_t secondsIn1Year() const { return m_secondsIn1Year; }

private:
    std::int64_t m_curTimeSeconds = 0;  // "now", seconds on the 1904 scale
    std::int64_t m_secondsIn1Week = 604800;
    std::int64_t m_secondsIn2Weeks = 1209600;
    std::int64_t m_secondsIn1Month = 0;
    std::int64_t m_secondsIn3Months = 0;
    std::int64_t m_secondsIn6Months = 0;
    std::int64_t m_secondsIn1Year = 0;
};

}  // namespace tdl::filetree
