#include "foundation/DateExtra.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

using namespace tdl::foundation;
using namespace std::chrono;

namespace {

StoredDate utcDate(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0)
{
    return Calendar::utc().date(DateComponents{y, m, d, hh, mm, ss});
}

// Runs the test body with TZ set to `zone`, restoring the previous value.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
            m_previous = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_previous)
            ::setenv("TZ", m_previous->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> m_previous;
};

}  // namespace

TEST(DateExtraTest, MonthShifts)
{
    struct Case {
        DateComponents from;
        int months;
        DateComponents to;
    } const cases[] = {
        {{2023, 3, 31, 14, 5, 9}, 1, {2023, 4, 30, 14, 5, 9}},  // end of month, time of day kept
        {{2023, 11, 15, 8, 0, 0}, 3, {2024, 2, 15, 8, 0, 0}},   // across the year
        {{2023, 1, 31, 0, 0, 0}, 1, {2023, 2, 28, 0, 0, 0}},    // common year
        {{2024, 1, 31, 0, 0, 0}, 1, {2024, 2, 29, 0, 0, 0}},    // leap year
        {{2024, 8, 31, 0, 0, 0}, 6, {2025, 2, 28, 0, 0, 0}},
        {{2024, 3, 31, 0, 0, 0}, -1, {2024, 2, 29, 0, 0, 0}},
        {{2024, 1, 15, 0, 0, 0}, -1, {2023, 12, 15, 0, 0, 0}},   // back across the year
        {{2024, 1, 15, 0, 0, 0}, -13, {2022, 12, 15, 0, 0, 0}},  // more than one year of carry
        {{2024, 1, 15, 0, 0, 0}, 25, {2026, 2, 15, 0, 0, 0}},
        {{2024, 12, 31, 23, 59, 59}, 12, {2025, 12, 31, 23, 59, 59}},
        {{1900, 3, 1, 0, 0, 0}, -1, {1900, 2, 1, 0, 0, 0}},  // 1900 is no leap year
    };
    const auto utc = Calendar::utc();
    for (const auto& c : cases) {
        const auto shifted = DateExtra::dateWithMonthsSinceDate(utc.date(c.from), c.months, utc);
        EXPECT_EQ(utc.components(shifted), c.to)
            << c.from.year << "-" << c.from.month << "-" << c.from.day << " + " << c.months;
    }
}

TEST(DateExtraTest, YearShifts)
{
    struct Case {
        DateComponents from;
        int years;
        DateComponents to;
    } const cases[] = {
        {{2024, 2, 29, 10, 0, 0}, 1, {2025, 2, 28, 10, 0, 0}},
        {{2024, 2, 29, 10, 0, 0}, 4, {2028, 2, 29, 10, 0, 0}},
        {{2024, 2, 29, 10, 0, 0}, -100, {1924, 2, 29, 10, 0, 0}},
        {{2000, 2, 29, 0, 0, 0}, 100, {2100, 2, 28, 0, 0, 0}},  // 2100 is no leap year
        {{2023, 7, 4, 0, 0, 0}, -3, {2020, 7, 4, 0, 0, 0}},
    };
    const auto utc = Calendar::utc();
    for (const auto& c : cases)
        EXPECT_EQ(utc.components(DateExtra::dateWithYearsSinceDate(utc.date(c.from), c.years, utc)), c.to)
            << c.from.year << " + " << c.years;
}

TEST(DateExtraTest, DayClampCarriesTheMonthFirst)
{
    const auto utc = Calendar::utc();
    DateComponents c{2023, 14, 31, 0, 0, 0};  // month 14: February 2024
    EXPECT_EQ(DateExtra::checkDayInMonthForDateComponents(c, utc), 29);
    EXPECT_EQ(c.day, 29);
    DateComponents d{2023, 6, 12, 0, 0, 0};
    EXPECT_EQ(DateExtra::checkDayInMonthForDateComponents(d, utc), 12);
}

TEST(DateExtraTest, MonthShiftInTheLocalZoneKeepsTheWallClockAcrossDaylightSaving)
{
    const ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");  // Central Europe, no tz database needed
    const auto local = Calendar::current();
    // 15 March 12:00 CET (UTC+1) plus one month is 15 April 12:00 CEST (UTC+2).
    const auto from = local.date(DateComponents{2023, 3, 15, 12, 0, 0});
    EXPECT_EQ(from, utcDate(2023, 3, 15, 11));
    const auto shifted = DateExtra::dateWithMonthsSinceDate(from, 1, local);
    EXPECT_EQ(local.components(shifted), (DateComponents{2023, 4, 15, 12, 0, 0}));
    EXPECT_EQ(shifted, utcDate(2023, 4, 15, 10));
}

TEST(DateExtraTest, Offset1904IsExact)
{
    // 66 years with 17 leap days, with no hours added for any time zone.
    EXPECT_EQ(DateExtra::kSecondsFrom1904ToUnixEpoch, (66 * 365 + 17) * 86400LL);
    EXPECT_EQ(utcDate(1904, 1, 1), StoredDate(-seconds(DateExtra::kSecondsFrom1904ToUnixEpoch)));
}

TEST(DateExtraTest, ConvertsFileSystemDateRecords)
{
    struct Case {
        UTCDateTime record;
        std::optional<StoredDate> date;
    } const cases[] = {
        {{0, 0, 0}, std::nullopt},
        {{0, 0, 1}, utcDate(1904, 1, 1)},  // not all zero: the fraction alone is ignored
        {{0, 86400, 0}, utcDate(1904, 1, 2)},
        {{0, 86400, 0x8000}, utcDate(1904, 1, 2)},  // fraction ignored
        {{0, 2082844800u, 0}, utcDate(1970, 1, 1)},
        {{0, 0xFFFFFFFFu, 0}, utcDate(2040, 2, 6, 6, 28, 15)},  // the last date of 32 bits
        {{1, 0, 0}, utcDate(2040, 2, 6, 6, 28, 16)},            // the high part carries on
        {{2, 0, 0}, utcDate(2176, 3, 14, 12, 56, 32)},
        {{3, 0, 0}, std::nullopt},  // year 2312: beyond StoredDate
        {{0xFFFF, 0xFFFFFFFFu, 0xFFFF}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto date = DateExtra::convertUTCtoNSDate(c.record);
        ASSERT_EQ(date.has_value(), c.date.has_value()) << c.record.highSeconds << ":" << c.record.lowSeconds;
        if (date) {
            EXPECT_EQ(*date, *c.date) << c.record.highSeconds << ":" << c.record.lowSeconds;
        }
    }
}
