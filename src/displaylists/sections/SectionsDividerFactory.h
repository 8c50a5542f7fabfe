#pragma once

#include "displaylists/sections/DividerCalendar.h"
#include "displaylists/sections/SectionsDivider.h"
#include "model/app/AppCommonSortOption.h"
#include "model/items/DisplayListModelProxyInterface.h"

#include <memory>

namespace tdl::displaylists {

// The divider of a sort option, made new on every call; none for the name orders.
class SectionsDividerFactory final {
public:
    // The date divider counts from `now` in `calendar`, which must outlive it.
    static std::unique_ptr<SectionsDivider> divider(model::AppCommonSortOption option, DividerCalendar::Date now,
                                                    const DividerCalendar& calendar);
    // The divider of a kind of sections in one direction (kind sections have none).
    static std::unique_ptr<SectionsDivider> divider(model::SectionsDividerKind kind, bool ascending,
                                                    DividerCalendar::Date now, const DividerCalendar& calendar);
};

}  // namespace tdl::displaylists
