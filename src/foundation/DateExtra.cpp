/*
 * Converts between absolute dates and calendar fields, and moves dates by months or years. The
 * shifting functions split a date, change its fields, clamp the day and build a new date, all with
 * the same calendar so that the zone stays consistent. Records counted from 1904 are converted
 * separately, by plain arithmetic on seconds.
 */
#include "foundation/DateExtra.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>

namespace tdl::foundation {

namespace {

using Seconds = std::chrono::seconds;

// Division rounding down, where C++ rounds towards zero: -1 by 12 gives -1, leaving remainder 11,
// which is December of the year before.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

}  // namespace

Calendar Calendar::current()
{
    return Calendar(false);
}

Calendar Calendar::utc()
{
    return Calendar(true);
}

DateComponents Calendar::components(StoredDate date) const
{
    // Flooring keeps times before 1970 in the right second: half a second before the epoch becomes
    // -1, not 0.
    const auto seconds = std::chrono::floor<Seconds>(date.time_since_epoch()).count();
    const auto time = static_cast<std::time_t>(seconds);
    std::tm fields{};
    if (m_utc)
        ::gmtime_r(&time, &fields);
    else
        ::localtime_r(&time, &fields);
    return DateComponents{fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday,
                          fields.tm_hour,        fields.tm_min,     fields.tm_sec};
}

StoredDate Calendar::date(const DateComponents& components) const
{
    std::tm fields{};
    // Carry the month into the year here: struct tm has no room for a year
    // far out of range after mktime's own normalisation.
    const std::int64_t months = static_cast<std::int64_t>(components.year) * 12 + (components.month - 1);
    // Month 13 of 2023 makes 24288 months, hence year 2024 and month index 0; month 0 makes 24275,
    // hence December 2022.
    fields.tm_year = static_cast<int>(floorDiv(months, 12) - 1900);
    fields.tm_mon = static_cast<int>(months - floorDiv(months, 12) * 12);
    fields.tm_mday = components.day;
    fields.tm_hour = components.hour;
    fields.tm_min = components.minute;
    fields.tm_sec = components.second;
    // A negative value makes mktime work out itself whether daylight saving time applies.
    fields.tm_isdst = -1;
    const std::time_t time = m_utc ? ::timegm(&fields) : ::mktime(&fields);
    return StoredDate(std::chrono::duration_cast<StoredDate::duration>(Seconds(time)));
}

int Calendar::numberOfDaysInMonth(StoredDate date) const
{
    const auto fields = components(date);
    using namespace std::chrono;
    const year_month_day_last last{year{fields.year} / month{static_cast<unsigned>(fields.month)} / std::chrono::last};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

int DateExtra::checkDayInMonthForDateComponents(DateComponents& components, const Calendar& calendar)
{
    const int day = components.day;
    // The length is measured from day 1, because 31 April would carry into May and report 31 days.
    components.day = 1;
    const int length = calendar.numberOfDaysInMonth(calendar.date(components));
    // Only the upper end is clamped; a day below 1 is kept.
    components.day = std::min(length, day);
    return components.day;
}

StoredDate DateExtra::dateWithMonthsSinceDate(StoredDate date, std::int32_t monthsCount, const Calendar& calendar)
{
    auto fields = calendar.components(date);
    // Any count carries whole years, not only one.
    const std::int64_t months = static_cast<std::int64_t>(fields.year) * 12 + (fields.month - 1) + monthsCount;
    fields.year = static_cast<int>(floorDiv(months, 12));
    fields.month = static_cast<int>(months - floorDiv(months, 12) * 12) + 1;
    // Must follow the month change: 31 January 2023 plus one month is first 31 February, then 28
    // February.
    checkDayInMonthForDateComponents(fields, calendar);
    return calendar.date(fields);
}

StoredDate DateExtra::dateWithYearsSinceDate(StoredDate date, std::int32_t yearsCount, const Calendar& calendar)
{
    auto fields = calendar.components(date);
    fields.year += yearsCount;
    checkDayInMonthForDateComponents(fields, calendar);
    return calendar.date(fields);
}

std::optional<StoredDate> DateExtra::convertUTCtoNSDate(const UTCDateTime& record)
{
    if (record.highSeconds == 0 && record.lowSeconds == 0 && record.fraction == 0)
        return std::nullopt;
    // Widened before the shift, since a 16-bit value promotes to int, too narrow to shift by 32.
    const std::int64_t since1904 = (static_cast<std::int64_t>(record.highSeconds) << 32) | record.lowSeconds;
    const std::int64_t sinceUnixEpoch = since1904 - kSecondsFrom1904ToUnixEpoch;
    // StoredDate counts in the system clock's unit (nanoseconds here): 48 bits
    // of seconds can reach far past what it holds.
    constexpr std::int64_t kLimit =
        std::chrono::duration_cast<Seconds>(StoredDate::duration(std::numeric_limits<StoredDate::rep>::max())).count();
    // Checked before the conversion below, whose multiplication to the finer unit could otherwise
    // overflow.
    if (sinceUnixEpoch > kLimit || sinceUnixEpoch < -kLimit)
        return std::nullopt;
    return StoredDate(std::chrono::duration_cast<StoredDate::duration>(Seconds(sinceUnixEpoch)));
}

static_assert(
    DateExtra::kSecondsFrom1904ToUnixEpoch ==
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::sys_days{std::chrono::year{1970} / 1 / 1} -
                                                         std::chrono::sys_days{std::chrono::year{1904} / 1 / 1})
            .count(),
    "the 1904 offset is the exact count of days between the two epochs");

}  // namespace tdl::foundation
