/*
 * Builds the age-section table from a time analyzer.
 */
#include "displaylists/sections/DateSectionsDivider.h"

namespace tdl::displaylists {

DateSectionsDivider::DateSectionsDivider(bool ascending, DividerCalendar::Date now, const DividerCalendar& calendar)
    : DateSectionsDivider(ascending, TimeAgoAnalyzer(now, calendar))
{}

// Titles and row keys come from one analyzer, so both count from the same `now`; the base reads it
// before the member copies it.
DateSectionsDivider::DateSectionsDivider(bool ascending, TimeAgoAnalyzer analyzer)
    : BaseSectionsDivider(Titles(analyzer.makeSectionTitles(), Titles::Default::useLast(""))),
      m_timeAgoAnalyzer(analyzer), m_ascending(ascending)
{}

}  // namespace tdl::displaylists
