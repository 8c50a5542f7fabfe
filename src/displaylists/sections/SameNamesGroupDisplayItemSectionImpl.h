#pragma once

#include "displaylists/items/SameNamesGroupDisplayItem.h"
#include "displaylists/sections/DividerSection.h"

namespace tdl::displaylists {

// A section of the same-name group list.
class SameNamesGroupDisplayItemSectionImpl final : public DividerSection<SameNamesGroupDisplayItem> {
public:
    using DividerSection::DividerSection;
};

}  // namespace tdl::displaylists
