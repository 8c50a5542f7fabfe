#pragma once

#include "displaylists/sections/DividerCalendar.h"

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tdl::displaylists {

// How long ago a date lies, as the date sections group it.
struct TimeAgoAnalyzerResult {
    enum class Kind : int {
        month,
        year,
        today,
        yesterday,
        previous7Days,
        previous30Days,
        eldest
    };
    Kind kind = Kind::eldest;
    int number = 0;  // the month (1 to 12) for `month`, the year for `year`, else 0

    friend bool operator==(const TimeAgoAnalyzerResult&, const TimeAgoAnalyzerResult&) = default;
    struct Hash {
        std::size_t operator()(const TimeAgoAnalyzerResult& r) const noexcept
        {
            return std::hash<int>{}(static_cast<int>(r.kind) * 100000 + r.number);
        }
    };
};

// Classifies dates against one moment, `now`, in one calendar: today (and the
// future), yesterday, the previous 7 and 30 days (whole 24-hour steps back
// from today's midnight), then the months of the current year, the ten years
// before it, and everything older.
class TimeAgoAnalyzer final {
public:
    using Date = DividerCalendar::Date;

    TimeAgoAnalyzer(Date now, const DividerCalendar& calendar);

    TimeAgoAnalyzerResult analyze(Date date) const;
    // Every result with its title, newest first: "Today" ... the months before
    // the current one back to January, the ten previous years, "Over a Year Ago".
    std::vector<std::pair<TimeAgoAnalyzerResult, std::string>> makeSectionTitles() const;

private:
    Date m_now;
    const DividerCalendar& m_calendar;
    double m_secondsSinceMidnight;
    int m_currentYear;
    int m_currentMonth;
};

}  // namespace tdl::displaylists
