/*
 * Groups dates by their age relative to one fixed moment and lists the section titles that go with
 * those groups. The constructor splits that moment into calendar parts once; analyze() measures a
 * date against them, and makeSectionTitles() derives its month and year ranges from the same
 * parts. The two must stay in step, since a result that analyze() gives needs an entry among the
 * titles.
 */
#include "displaylists/sections/TimeAgoAnalyzer.h"

#include <array>
#include <chrono>

namespace tdl::displaylists {

namespace {

constexpr double kDay = 86400;

const std::array<const char*, 12> kMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                                                 "July",    "August",   "September", "October", "November", "December"};

}  // namespace

TimeAgoAnalyzer::TimeAgoAnalyzer(Date now, const DividerCalendar& calendar) : m_now(now), m_calendar(calendar)
{
    const auto today = calendar.components(now);
    m_secondsSinceMidnight = today.hour * 3600.0 + today.minute * 60.0 + today.second;
    m_currentYear = today.year;
    m_currentMonth = today.month;
}

TimeAgoAnalyzerResult TimeAgoAnalyzer::analyze(Date date) const
{
    using Kind = TimeAgoAnalyzerResult::Kind;
    const double age = std::chrono::duration<double>(m_now - date).count();
    // A date later than m_now has a negative age and so counts as today.
    if (age < m_secondsSinceMidnight)
        return {Kind::today, 0};
    // Measured back from today's midnight: at 10:00 (36,000 s) a date 40,000 s old lies 4,000 s
    // before it, which is yesterday.
    const double beforeToday = age - m_secondsSinceMidnight;
    if (beforeToday < kDay)
        return {Kind::yesterday, 0};
    if (beforeToday < 7 * kDay)
        return {Kind::previous7Days, 0};
    if (beforeToday < 30 * kDay)
        return {Kind::previous30Days, 0};
    const auto components = m_calendar.components(date);
    if (components.year == m_currentYear) {
        // The current month has no title of its own: a day of it older than
        // 30 days (the end of a 31-day month) still belongs to the recent past.
        if (components.month == m_currentMonth)
            return {Kind::previous30Days, 0};
        return {Kind::month, components.month};
    }
    // With 2025 as the current year, 2015 still gets its own year and 2014 is eldest, matching the
    // last year titled below.
    if (components.year < m_currentYear - 10)
        return {Kind::eldest, 0};
    return {Kind::year, components.year};
}

std::vector<std::pair<TimeAgoAnalyzerResult, std::string>> TimeAgoAnalyzer::makeSectionTitles() const
{
    using Kind = TimeAgoAnalyzerResult::Kind;
    std::vector<std::pair<TimeAgoAnalyzerResult, std::string>> titles = {
        {{Kind::today, 0}, "Today"},
        {{Kind::yesterday, 0}, "Yesterday"},
        {{Kind::previous7Days, 0}, "Previous 7 Days"},
        {{Kind::previous30Days, 0}, "Previous 30 Days"},
    };
    // In January this adds nothing, because no earlier month of the year exists.
    for (int month = m_currentMonth - 1; month >= 1; --month)
        titles.push_back({{Kind::month, month}, kMonthNames[static_cast<std::size_t>(month - 1)]});
    for (int year = m_currentYear - 1; year >= m_currentYear - 10; --year)
        titles.push_back({{Kind::year, year}, std::to_string(year)});
    titles.push_back({{Kind::eldest, 0}, "Over a Year Ago"});
    return titles;
}

}  // namespace tdl::displaylists
