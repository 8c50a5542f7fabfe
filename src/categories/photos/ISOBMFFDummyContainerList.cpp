/*
 * Walks a run of boxes by decoding each header and cutting a sub-reader for the payload, which
 * also moves the cursor to the next header. The search by name is such a walk, stopped by its
 * visitor at the first match. Each walk runs on its own copy of the stored reader, so walks do not
 * disturb one another.
 */
#include "categories/photos/ISOBMFFDummyContainerList.h"

namespace tdl::categories {

ISOBMFFDummyContainerList ISOBMFFDummyContainerList::readFromReader(ISOBMFFReader& reader, Level level)
{
    return ISOBMFFDummyContainerList(reader.subReaderLen(reader.bytesLeft()), level);
}

std::optional<ISOBMFFDummyContainer> ISOBMFFDummyContainerList::firstContainerNamed(std::string_view name) const
{
    std::optional<ISOBMFFDummyContainer> found;
    forEach([&](const ISOBMFFDummyContainer& box) {
        if (box.name != name)
            return true;
        found = box;
        return false;
    });
    return found;
}

void ISOBMFFDummyContainerList::forEach(const std::function<bool(const ISOBMFFDummyContainer&)>& visit) const
{
    ISOBMFFReader reader = m_boxes;
    reader.prepareToUse();
    while (reader.hasBytesAvailable()) {
        // Taken before the header is read: a size counts the header too, and the subtraction below
        // relies on that.
        const std::uint64_t boxBytes = reader.bytesLeft();
        std::uint64_t size = reader.readBigEndianUInt32();
        std::string name = reader.readFourCC();
        std::uint64_t header = 8;
        if (size == 1) {
            size = reader.readBigEndianUInt64();
            header = 16;
        } else if (size == 0) {
            // Only the last box of the file may run to its end.
            if (m_level != Level::top)
                return;
            size = boxBytes;
        }
        // A size below the header would wrap around in the unsigned subtraction that follows.
        if (reader.failed() || size < header)
            return;
        ISOBMFFDummyContainer box{std::move(name), reader.subReaderLen(size - header)};
        if (!visit(box))
            return;
    }
}

}  // namespace tdl::categories
