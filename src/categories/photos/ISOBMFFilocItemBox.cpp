/*
 * Decodes one item of an 'iloc' box at the reader's cursor, taking the version and field widths
 * from the enclosing box. The fields follow each other without padding, so a wrong width at one
 * would misplace those after it.
 */
#include "categories/photos/ISOBMFFilocItemBox.h"

#include "categories/photos/ISOBMFFilocBox.h"

namespace tdl::categories {

std::optional<ISOBMFFilocItemBox> ISOBMFFilocItemBox::initWithReader(ISOBMFFReader& reader,
                                                                     const ISOBMFFilocBox& ilocBox,
                                                                     std::optional<std::uint32_t> keepExtentsOf)
{
    const std::uint8_t version = ilocBox.version();
    ISOBMFFilocItemBox item;
    if (version < 2)
        item.m_itemID = reader.readBigEndianUInt16();
    else if (version == 2)
        item.m_itemID = reader.readBigEndianUInt32();
    // The method sits in the low four bits of a two-byte field: 0x0001 gives 1.
    if (version == 1 || version == 2)
        item.m_constructionMethod = static_cast<std::uint8_t>(reader.readBigEndianUInt16() & 0x0F);
    item.m_dataReferenceIndex = reader.readBigEndianUInt16();
    item.m_baseOffset = reader.readBigEndianUIntOfWidth(ilocBox.baseOffsetSize());
    item.m_extentCount = reader.readBigEndianUInt16();
    if (reader.failed())
        return std::nullopt;

    const std::uint64_t extentBytes = ilocBox.extentBytes();
    // Checked before memory is reserved: 3 extents of 8 bytes need 24 bytes left, and with 23 the
    // item is refused.
    if (std::uint64_t{item.m_extentCount} * extentBytes > reader.bytesLeft())
        return std::nullopt;
    if (keepExtentsOf && *keepExtentsOf != item.m_itemID) {
        // The cursor must still pass the extents, or the next item would be read from the middle
        // of this one.
        reader.skipBytesLen(std::uint64_t{item.m_extentCount} * extentBytes);
        return item;
    }
    item.m_extents.reserve(item.m_extentCount);
    for (std::uint16_t i = 0; i < item.m_extentCount; ++i) {
        ISOBMFFilocItemExtentBox extent;
        if (version == 1 || version == 2)
            extent.index = reader.readBigEndianUIntOfWidth(ilocBox.indexSize());
        extent.offset = reader.readBigEndianUIntOfWidth(ilocBox.offsetSize());
        extent.length = reader.readBigEndianUIntOfWidth(ilocBox.lengthSize());
        item.m_extents.push_back(extent);
    }
    if (reader.failed())
        return std::nullopt;
    return item;
}

}  // namespace tdl::categories
