/*
 * Sorts times into seven age buckets relative to one fixed moment. The constructor turns that
 * moment into seconds on the 1904 scale and measures the month and year limits from it on the
 * calendar. Each lookup then brings a time to the same scale, subtracts, and walks the limits from
 * shortest to longest.
 */
#include "filetree/tree/FileAgeBuckets.h"

#include <chrono>

namespace tdl::filetree {

namespace {

using namespace std::chrono;

// `from` plus `months` calendar months (UTC), the day clamped to the end of a
// shorter month (31 January + 1 month = 28/29 February), the time of day kept.
system_clock::time_point addMonths(system_clock::time_point from, int months)
{
    auto day = floor<days>(from);
    auto timeOfDay = from - day;
    year_month_day ymd{day};
    year_month_day target = ymd + std::chrono::months{months};
    if (!target.ok())
        target = year_month_day_last{target.year(), month_day_last{target.month()}};
    return sys_days{target} + timeOfDay;
}

std::int64_t secondsBetween(system_clock::time_point a, system_clock::time_point b)
{
    return duration_cast<seconds>(b - a).count();  // cut toward zero
}

}  // namespace

UTCDateTime UTCDateTime::fromUnixSeconds(std::int64_t unixSeconds)
{
    std::int64_t s = unixSeconds + kUnixEpochIn1904Seconds;
    // The record has 16 + 32 bits, so 0xFFFFFFFFFFFF is the largest value it holds; 4294967296
    // splits into high 1, low 0.
    if (s < 0 || s > 0xFFFFFFFFFFFFll)
        return {};
    UTCDateTime t;
    t.highSeconds = static_cast<std::uint16_t>(s >> 32);
    t.lowSeconds = static_cast<std::uint32_t>(s & 0xFFFFFFFFll);
    return t;
}

UTCDateTime UTCDateTime::fromDate(std::chrono::system_clock::time_point date)
{
    // Half a second before 1970 becomes -1 here; a plain cast would cut it to 0.
    return fromUnixSeconds(std::chrono::floor<std::chrono::seconds>(date).time_since_epoch().count());
}

FileAgeBuckets::FileAgeBuckets(system_clock::time_point scanTime)
{
    m_curTimeSeconds = UTCDateTime::fromDate(scanTime).seconds();
    m_secondsIn1Month = secondsBetween(scanTime, addMonths(scanTime, 1));
    m_secondsIn3Months = secondsBetween(scanTime, addMonths(scanTime, 3));
    m_secondsIn6Months = secondsBetween(scanTime, addMonths(scanTime, 6));
    m_secondsIn1Year = secondsBetween(scanTime, addMonths(scanTime, 12));
}

std::uint8_t FileAgeBuckets::getTimeCodeU(const UTCDateTime& time) const
{
    if (m_curTimeSeconds == 0)
        return 0;
    std::int64_t t = time.seconds();
    if (t == 0)
        return 0;
    // A time after "now" gives a negative age, which the first test below sends to bucket 0.
    std::int64_t age = m_curTimeSeconds - t;
    // Limits are exclusive: an age of exactly 604800 s is already bucket 1. Each later test relies
    // on the shorter limits having failed.
    if (age < m_secondsIn1Week)
        return 0;
    if (age < m_secondsIn2Weeks)
        return 1;
    if (age < m_secondsIn1Month)
        return 2;
    if (age < m_secondsIn3Months)
        return 3;
    if (age < m_secondsIn6Months)
        return 4;
    if (age < m_secondsIn1Year)
        return 5;
    return 6;
}

std::uint8_t FileAgeBuckets::timeCodeForUnixSeconds(std::int64_t unixSeconds) const
{
    if (unixSeconds <= 0)
        return 0;
    return getTimeCodeU(UTCDateTime::fromUnixSeconds(unixSeconds));
}

}  // namespace tdl::filetree
