#pragma once

#include "displaylists/items/DividableItem.h"

#include <functional>
#include <string>

namespace tdl::displaylists {

// Decides the section title of each row and the order of the titles.
// Immutable once made: may be asked from any thread.
class SectionsDivider {
public:
    virtual ~SectionsDivider() = default;
    virtual std::string sectionName(const DividableItem& item) const = 0;
    // Each title once, in display order.
    virtual void forEachSectionName(const std::function<void(const std::string&)>& visitor) const = 0;
};

}  // namespace tdl::displaylists
