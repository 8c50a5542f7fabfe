/*
 * Steps over the full-box header and entry count, then hands the rest on as a nested box list.
 */
#include "categories/photos/ISOBMFFiinfBox.h"

namespace tdl::categories {

std::optional<ISOBMFFiinfBox> ISOBMFFiinfBox::initWithSource(const ISOBMFFDummyContainer& source)
{
    ISOBMFFReader reader = source.reader;
    reader.prepareToUse();
    auto fullBox = ISOBMFFfullBox::initWithReader(reader);
    if (!fullBox)
        return std::nullopt;
    // The count's width depends on the version; a wrong width would misplace the first box.
    if (fullBox->version == 0)
        reader.readBigEndianUInt16();
    else
        reader.readBigEndianUInt32();
    if (reader.failed())
        return std::nullopt;
    return ISOBMFFiinfBox(*fullBox, ISOBMFFDummyContainerList::readFromReader(reader));
}

}  // namespace tdl::categories
