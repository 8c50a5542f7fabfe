#pragma once

#include "foundation/SettingsStore.h"

#include <cstdint>
#include <optional>

namespace tdl::foundation {

// A date split into Gregorian calendar fields. Fields out of range are
// allowed when building a date and carry over (month 13 is January of the
// next year, day 0 the last day of the month before).
struct DateComponents {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const DateComponents&) const = default;
};

// The Gregorian calendar in one time zone: the process's local zone (the TZ
// the C library uses) or UTC. Whole seconds only: splitting a date drops its
// fraction of a second.
class Calendar {
public:
    static Calendar current();
    static Calendar utc();

    DateComponents components(StoredDate date) const;
    // A local time that a clock change skips or repeats is resolved as the
    // C library's mktime() does.
    StoredDate date(const DateComponents& components) const;
    // The number of days of the month that holds `date` (28 to 31).
    int numberOfDaysInMonth(StoredDate date) const;

private:
    explicit Calendar(bool utc) : m_utc(utc) {}
    bool m_utc;
};

// A file-system date record: seconds since
// 1904-01-01 00:00:00 UTC in 48 bits (high and low part) and a fraction in
// 1/65536 s.
struct UTCDateTime {
    std::uint16_t highSeconds = 0;
    std::uint32_t lowSeconds = 0;
    std::uint16_t fraction = 0;
};

// Calendar arithmetic on dates.
class DateExtra {
public:
    // Seconds from 1904-01-01 00:00:00 UTC to the Unix epoch (24107 days).
    static constexpr std::int64_t kSecondsFrom1904ToUnixEpoch = 2082844800;

    // `date` moved by `monthsCount` calendar months (back for a negative
    // count), same time of day; the day is clamped to the new month's length
    // (31 March + 1 month is 30 April).
    static StoredDate dateWithMonthsSinceDate(StoredDate date, std::int32_t monthsCount,
                                              const Calendar& calendar = Calendar::current());
    // `date` moved by `yearsCount` years; 29 February becomes 28 February in
    // a year that has none.
    static StoredDate dateWithYearsSinceDate(StoredDate date, std::int32_t yearsCount,
                                             const Calendar& calendar = Calendar::current());
    // Clamps the day of `components` to the length of their month (after
    // carrying an out-of-range month) and returns it.
    static int checkDayInMonthForDateComponents(DateComponents& components,
                                                const Calendar& calendar = Calendar::current());
    // The absolute date of a record; none for an all-zero record and for a
    // date beyond the range of StoredDate (about the years 1678 to 2262). The
    // fraction is ignored.
    static std::optional<StoredDate> convertUTCtoNSDate(const UTCDateTime& record);
};

}  // namespace tdl::foundation
