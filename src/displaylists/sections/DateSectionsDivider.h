#pragma once

#include "displaylists/sections/BaseSectionsDivider.h"
#include "displaylists/sections/TimeAgoAnalyzer.h"

namespace tdl::displaylists {

// Sections by age, counted from `now`: "Today" first for a descending list.
// Made anew for every structure, so "today" and the month titles follow the clock.
class DateSectionsDivider final : public BaseSectionsDivider<TimeAgoAnalyzerResult, TimeAgoAnalyzerResult::Hash> {
public:
    // `calendar` must outlive the divider.
    DateSectionsDivider(bool ascending, DividerCalendar::Date now, const DividerCalendar& calendar);

    std::optional<TimeAgoAnalyzerResult> key(const DividableItem& item) const override
    {
        return m_timeAgoAnalyzer.analyze(item.dividableDate());
    }
    bool isReversed() const override { return m_ascending; }

private:
    DateSectionsDivider(bool ascending, TimeAgoAnalyzer analyzer);

    TimeAgoAnalyzer m_timeAgoAnalyzer;
    bool m_ascending;
};

}  // namespace tdl::displaylists
