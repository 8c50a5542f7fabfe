/*
 * Decodes the leading fields of an item-information entry through a copy of the container's
 * reader, which leaves the container's own cursor where it was.
 */
#include "categories/photos/ISOBMFFinfeBox.h"

namespace tdl::categories {

std::optional<ISOBMFFinfeBox> ISOBMFFinfeBox::initWithSource(const ISOBMFFDummyContainer& source)
{
    ISOBMFFReader reader = source.reader;
    reader.prepareToUse();
    auto fullBox = ISOBMFFfullBox::initWithReader(reader);
    if (!fullBox)
        return std::nullopt;
    ISOBMFFinfeBox entry;
    entry.m_fullBoxData = *fullBox;
    const std::uint8_t version = fullBox->version;
    // The ID takes two bytes up to version 2 and four in version 3; the wrong width would shift
    // the fields after it.
    if (version <= 2)
        entry.m_itemID = reader.readBigEndianUInt16();
    else if (version == 3)
        entry.m_itemID = reader.readBigEndianUInt32();
    entry.m_itemProtectionIndex = reader.readBigEndianUInt16();
    if (version >= 2)
        entry.m_itemType = reader.readFourCC();
    if (reader.failed())
        return std::nullopt;
    return entry;
}

}  // namespace tdl::categories
