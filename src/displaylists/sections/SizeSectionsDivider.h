#pragma once

#include "displaylists/sections/BaseSectionsDivider.h"

#include <cstdint>

namespace tdl::displaylists {

// Size ranges in decimal units (1 MB is 1,000,000 bytes).
enum class SizeCategory : int {
    lessThan1mb,
    from1mbTo10MB,
    from10mbTo500MB,
    from500mbTo1GB,
    from1gbTo5GB,
    over5gb,
};

// The range of the first bound above `size`; a negative size is the smallest range.
SizeCategory categoryForSize(std::int64_t size);

// Sections by size range: largest first for a descending list.
class SizeSectionsDivider final : public BaseSectionsDivider<SizeCategory> {
public:
    explicit SizeSectionsDivider(bool ascending);
    std::optional<SizeCategory> key(const DividableItem& item) const override
    {
        return categoryForSize(item.dividableSize());
    }
    bool isReversed() const override { return !m_ascending; }

private:
    bool m_ascending;
};

}  // namespace tdl::displaylists
