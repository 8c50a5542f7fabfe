/*
 * Detects which of two 'meta' layouts a box uses, then reads its children from the matching
 * position.
 */
#include "categories/photos/ISOBMFFmetaBox.h"

#include <array>

namespace tdl::categories {

std::optional<ISOBMFFmetaBox> ISOBMFFmetaBox::initWithSource(const ISOBMFFDummyContainer& source)
{
    ISOBMFFReader reader = source.reader;
    reader.prepareToUse();
    std::array<std::byte, 4> type{};
    static constexpr std::array<std::byte, 4> kHdlr{std::byte{'h'}, std::byte{'d'}, std::byte{'l'}, std::byte{'r'}};
    std::optional<ISOBMFFfullBox> fullBox;
    // Bytes 4 to 7 are the first child's name when no version and flags precede it. A payload too
    // short for this look is tried as a full box.
    if (!reader.getBytes(type, 4) || type != kHdlr) {
        fullBox = ISOBMFFfullBox::initWithReader(reader);
        if (!fullBox)
            return std::nullopt;
    }
    return ISOBMFFmetaBox(fullBox, ISOBMFFDummyContainerList::readFromReader(reader));
}

}  // namespace tdl::categories
