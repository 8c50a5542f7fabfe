/*
 * Sorts byte counts into six size ranges and titles the section of each. The divider's key()
 * passes an item's size through categoryForSize(), and the range it gets is a key of the title
 * table that the constructor hands to the base class.
 */
#include "displaylists/sections/SizeSectionsDivider.h"

namespace tdl::displaylists {

SizeCategory categoryForSize(std::int64_t size)
{
    // The bounds are exclusive and tested in rising order, so each test relies on the earlier ones
    // having failed: 999,999 stops here, while 1,000,000 goes on to from1mbTo10MB.
    if (size < 1'000'000)
        return SizeCategory::lessThan1mb;
    if (size < 10'000'000)
        return SizeCategory::from1mbTo10MB;
    if (size < 500'000'000)
        return SizeCategory::from10mbTo500MB;
    if (size < 1'000'000'000)
        return SizeCategory::from500mbTo1GB;
    if (size < 5'000'000'000)
        return SizeCategory::from1gbTo5GB;
    return SizeCategory::over5gb;
}

SizeSectionsDivider::SizeSectionsDivider(bool ascending)
    : BaseSectionsDivider(Titles({{SizeCategory::lessThan1mb, "Less than 1 MB"},
                                  {SizeCategory::from1mbTo10MB, "1 MB to 10 MB"},
                                  {SizeCategory::from10mbTo500MB, "10 MB to 500 MB"},
                                  {SizeCategory::from500mbTo1GB, "500 MB to 1 GB"},
                                  {SizeCategory::from1gbTo5GB, "1 GB to 5 GB"},
                                  {SizeCategory::over5gb, "More than 5 GB"}},
                                 Titles::Default::useLast(""))),
      m_ascending(ascending)
{}

}  // namespace tdl::displaylists
