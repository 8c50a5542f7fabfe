#pragma once

#include "categories/photos/ISOBMFFDummyContainer.h"
#include "categories/photos/ISOBMFFfullBox.h"
#include "categories/photos/ISOBMFFilocItemBox.h"

#include <cstdint>
#include <optional>

namespace tdl::categories {

// The item-location box. Its header is read when it is built; its items are
// read on request, one at a time, so a box cannot make the reader hold more
// than one item (and that item at most 65535 extents).
class ISOBMFFilocBox {
public:
    // Nothing when the header does not fit in the box, or when the item
    // count claims more items than the rest of the box can hold.
    static std::optional<ISOBMFFilocBox> initWithSource(const ISOBMFFDummyContainer& source);

    const ISOBMFFfullBox& fullBoxData() const { return m_fullBoxData; }
    std::uint8_t version() const { return m_fullBoxData.version; }
    std::uint8_t offsetSize() const { return m_offsetSize; }
    std::uint8_t lengthSize() const { return m_lengthSize; }
    std::uint8_t baseOffsetSize() const { return m_baseOffsetSize; }
    std::uint8_t indexSize() const { return m_indexSize; }
    std::uint32_t itemCount() const { return m_itemCount; }

    // The bytes every item takes at least (its fields before the extents).
    std::uint64_t minimumItemBytes() const;
    // The bytes of one extent (0 when all its fields are of width 0).
    std::uint64_t extentBytes() const;

    // The first item with `itemID`, with its extents; the items before it are
    // passed over. Nothing when there is none, or when an item up to it does
    // not fit in the box.
    std::optional<ISOBMFFilocItemBox> firstItemWithID(std::uint32_t itemID) const;

private:
    explicit ISOBMFFilocBox(ISOBMFFReader items) : m_items(items) {}

    ISOBMFFfullBox m_fullBoxData;
    std::uint8_t m_offsetSize = 0;
    std::uint8_t m_lengthSize = 0;
    std::uint8_t m_baseOffsetSize = 0;
    std::uint8_t m_indexSize = 0;
    std::uint32_t m_itemCount = 0;
    // Over the items: from the first one to the end of the box.
    ISOBMFFReader m_items;
};

}  // namespace tdl::categories
