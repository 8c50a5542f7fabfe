/*
 * Chooses the sections divider for a sort order: the first overload reduces a sort option to a
 * divider kind and a direction, and the second creates the matching divider.
 */
#include "displaylists/sections/SectionsDividerFactory.h"

#include "displaylists/sections/DateSectionsDivider.h"
#include "displaylists/sections/KindSectionsDivider.h"
#include "displaylists/sections/SizeSectionsDivider.h"

namespace tdl::displaylists {

using model::AppCommonSortOption;

std::unique_ptr<SectionsDivider> SectionsDividerFactory::divider(AppCommonSortOption option, DividerCalendar::Date now,
                                                                 const DividerCalendar& calendar)
{
    // Any other option gives false: dateAscending yields true and reverses the date sections,
    // while a descending option keeps the table order.
    const bool ascending = option == AppCommonSortOption::sizeAscending || option == AppCommonSortOption::dateAscending;
    return divider(model::sectionsDividerKindFor(option), ascending, now, calendar);
}

// `now` and `calendar` matter only to the date case, and `ascending` is ignored for kinds. The
// caller must keep `calendar` alive as long as a date divider.
std::unique_ptr<SectionsDivider> SectionsDividerFactory::divider(model::SectionsDividerKind kind, bool ascending,
                                                                 DividerCalendar::Date now,
                                                                 const DividerCalendar& calendar)
{
    switch (kind) {
    case model::SectionsDividerKind::size: return std::make_unique<SizeSectionsDivider>(ascending);
    case model::SectionsDividerKind::date: return std::make_unique<DateSectionsDivider>(ascending, now, calendar);
    case model::SectionsDividerKind::kind: return std::make_unique<KindSectionsDivider>();
    case model::SectionsDividerKind::none: break;
    }
    // Null tells the caller that this order has no sections, so the result must be checked before
    // use.
    return nullptr;
}

}  // namespace tdl::displaylists
