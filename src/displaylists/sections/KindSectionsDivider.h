#pragma once

#include "displaylists/sections/BaseSectionsDivider.h"
#include "model/items/FileType.h"

namespace tdl::displaylists {

// Sections by file kind, always in the same order; "other" and unknown kinds
// go under "Others".
class KindSectionsDivider final : public BaseSectionsDivider<model::FileType> {
public:
    KindSectionsDivider();
    std::optional<model::FileType> key(const DividableItem& item) const override { return item.dividableFileType(); }
};

}  // namespace tdl::displaylists
