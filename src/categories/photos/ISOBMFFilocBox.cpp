/*
 * Decodes the header that fixes the field widths of the items, then keeps a reader over the items
 * themselves. The two size functions derive from the version and those widths how much room an
 * item or an extent takes. A lookup walks the items from the start on a copy of that reader, so it
 * can be repeated.
 */
#include "categories/photos/ISOBMFFilocBox.h"

namespace tdl::categories {

std::optional<ISOBMFFilocBox> ISOBMFFilocBox::initWithSource(const ISOBMFFDummyContainer& source)
{
    ISOBMFFReader reader = source.reader;
    reader.prepareToUse();
    auto fullBox = ISOBMFFfullBox::initWithReader(reader);
    if (!fullBox)
        return std::nullopt;
    const std::uint8_t sizes = reader.readUInt8();
    const std::uint8_t moreSizes = reader.readUInt8();
    const std::uint32_t itemCount = fullBox->version < 2 ? reader.readBigEndianUInt16() : reader.readBigEndianUInt32();
    if (reader.failed())
        return std::nullopt;

    ISOBMFFilocBox box(reader.subReaderLen(reader.bytesLeft()));
    box.m_fullBoxData = *fullBox;
    // Each byte packs two widths: 0x48 means 4-byte offsets and 8-byte lengths.
    box.m_offsetSize = static_cast<std::uint8_t>(sizes >> 4);
    box.m_lengthSize = static_cast<std::uint8_t>(sizes & 0x0F);
    box.m_baseOffsetSize = static_cast<std::uint8_t>(moreSizes >> 4);
    box.m_indexSize = static_cast<std::uint8_t>(moreSizes & 0x0F);
    box.m_itemCount = itemCount;
    // A count that cannot fit in the box is a broken box, not a reason to
    // walk billions of items.
    if (std::uint64_t{itemCount} * box.minimumItemBytes() > box.m_items.bytesLeft())
        return std::nullopt;
    return box;
}

std::uint64_t ISOBMFFilocBox::minimumItemBytes() const
{
    // Version 1 with a 4-byte base offset gives 2 + 2 + 2 + 4 + 2 = 12. The result is at least 4,
    // so the item count is always bounded by the box's size.
    const std::uint8_t v = version();
    std::uint64_t bytes = v < 2 ? 2 : (v == 2 ? 4 : 0);  // item ID
    if (v == 1 || v == 2)
        bytes += 2;                            // construction method
    bytes += 2;                                // data reference index
    bytes += readableWidth(m_baseOffsetSize);  // base offset
    bytes += 2;                                // extent count
    return bytes;
}

std::uint64_t ISOBMFFilocBox::extentBytes() const
{
    const std::uint8_t v = version();
    // The index field counts in versions 1 and 2 only; elsewhere its declared width is ignored.
    std::uint64_t bytes = (v == 1 || v == 2) ? readableWidth(m_indexSize) : 0;
    return bytes + readableWidth(m_offsetSize) + readableWidth(m_lengthSize);
}

std::optional<ISOBMFFilocItemBox> ISOBMFFilocBox::firstItemWithID(std::uint32_t itemID) const
{
    ISOBMFFReader reader = m_items;
    reader.prepareToUse();
    for (std::uint32_t i = 0; i < m_itemCount; ++i) {
        auto item = ISOBMFFilocItemBox::initWithReader(reader, *this, itemID);
        // Without this item's end the next one cannot be located, so the search stops.
        if (!item)
            return std::nullopt;
        if (item->itemID() == itemID)
            return item;
    }
    return std::nullopt;
}

}  // namespace tdl::categories
