#pragma once

#include "categories/photos/ISOBMFFDummyContainerList.h"
#include "categories/photos/ISOBMFFfullBox.h"

#include <optional>

namespace tdl::categories {

// The 'meta' box: a full box, except in files that start its children right
// at the payload (the payload's second four bytes then read "hdlr").
class ISOBMFFmetaBox {
public:
    static std::optional<ISOBMFFmetaBox> initWithSource(const ISOBMFFDummyContainer& source);

    bool isFullBox() const { return m_fullBoxData.has_value(); }
    const std::optional<ISOBMFFfullBox>& fullBoxData() const { return m_fullBoxData; }
    const ISOBMFFDummyContainerList& subItems() const { return m_subItems; }

private:
    ISOBMFFmetaBox(std::optional<ISOBMFFfullBox> fullBoxData, ISOBMFFDummyContainerList subItems)
        : m_fullBoxData(fullBoxData), m_subItems(std::move(subItems))
    {}

    std::optional<ISOBMFFfullBox> m_fullBoxData;
    ISOBMFFDummyContainerList m_subItems;
};

}  // namespace tdl::categories
