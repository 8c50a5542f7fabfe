#pragma once

#include "categories/photos/ISOBMFFDummyContainerList.h"
#include "categories/photos/ISOBMFFfullBox.h"

#include <optional>

namespace tdl::categories {

// The item-information box: a full box, an entry count (read, not used: the
// entries are walked as boxes), then the 'infe' boxes.
class ISOBMFFiinfBox {
public:
    static std::optional<ISOBMFFiinfBox> initWithSource(const ISOBMFFDummyContainer& source);

    const ISOBMFFfullBox& fullBoxData() const { return m_fullBoxData; }
    const ISOBMFFDummyContainerList& subItems() const { return m_subItems; }

private:
    ISOBMFFiinfBox(ISOBMFFfullBox fullBoxData, ISOBMFFDummyContainerList subItems)
        : m_fullBoxData(fullBoxData), m_subItems(std::move(subItems))
    {}

    ISOBMFFfullBox m_fullBoxData;
    ISOBMFFDummyContainerList m_subItems;
};

}  // namespace tdl::categories
