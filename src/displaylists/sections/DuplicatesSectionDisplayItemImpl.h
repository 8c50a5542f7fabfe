#pragma once

#include "displaylists/items/GroupDisplayItem.h"
#include "displaylists/sections/DividerSection.h"

namespace tdl::displaylists {

// A section of the duplicates group list.
class DuplicatesSectionDisplayItemImpl final : public DividerSection<GroupDisplayItem> {
public:
    using DividerSection::DividerSection;
};

}  // namespace tdl::displaylists
