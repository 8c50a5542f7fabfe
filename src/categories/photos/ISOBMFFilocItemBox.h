#pragma once

#include "categories/photos/ISOBMFFReader.h"
#include "categories/photos/ISOBMFFilocItemExtentBox.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tdl::categories {

class ISOBMFFilocBox;

// One item of an 'iloc' box, laid out as the box's version and field widths say.
class ISOBMFFilocItemBox {
public:
    // Reads the item at the reader's cursor and moves past it. Its extents are
    // kept when `keepExtentsOf` is empty or the item's ID, else passed over by
    // their size. Nothing when the item does not fit in the reader's window
    // (the extent count is checked against the bytes left before any extent
    // is read).
    static std::optional<ISOBMFFilocItemBox> initWithReader(ISOBMFFReader& reader, const ISOBMFFilocBox& ilocBox,
                                                            std::optional<std::uint32_t> keepExtentsOf = std::nullopt);

    std::uint32_t itemID() const { return m_itemID; }
    std::uint8_t constructionMethod() const { return m_constructionMethod; }
    std::uint16_t dataReferenceIndex() const { return m_dataReferenceIndex; }
    std::uint64_t baseOffset() const { return m_baseOffset; }
    std::uint16_t extentCount() const { return m_extentCount; }
    // Empty when the extents were passed over.
    const std::vector<ISOBMFFilocItemExtentBox>& extents() const { return m_extents; }

private:
    ISOBMFFilocItemBox() = default;

    std::uint32_t m_itemID = 0;
    std::uint8_t m_constructionMethod = 0;
    std::uint16_t m_dataReferenceIndex = 0;
    std::uint64_t m_baseOffset = 0;
    std::uint16_t m_extentCount = 0;
    std::vector<ISOBMFFilocItemExtentBox> m_extents;
};

}  // namespace tdl::categories
