#include "categories/photos/IsoBmffParser.h"

#include "categories/photos/ExifParser.h"
#include "categories/photos/ISOBMFFDummyContainerList.h"
#include "categories/photos/ISOBMFFiinfBox.h"
#include "categories/photos/ISOBMFFilocBox.h"
#include "categories/photos/ISOBMFFinfeBox.h"
#include "categories/photos/ISOBMFFmetaBox.h"
#include "categories/photos/PhotoFileReads.h"

#include <array>

namespace tdl::categories {

namespace {

bool checkHeader(const ISOBMFFReader& top)
{
    std::array<std::byte, 4> type{};
    if (!top.getBytes(type, 4))
        return false;
    auto is = [&](const char* name) {
        for (std::size_t i = 0; i < type.size(); ++i) {
            if (std::to_integer<char>(type[i]) != name[i])
                return false;
        }
        return true;
    };
    return is("ftyp") || is("sinf");
}

// The EXIF block of the item whose data starts at `start` and ends at `end`:
// a 4-byte big-endian offset from the end of that field to the TIFF header
// (0 when the header follows at once, 6 when "Exif" and two 0 bytes come
// first), then the block.
std::optional<ExifParser> readExifItem(platform::OpenedFileContent& file, std::uint64_t start, std::uint64_t end)
{
    std::array<std::byte, 4> offsetField{};
    if (!readExactlyBelow(file, start, offsetField, end))
        return std::nullopt;
    std::uint64_t tiffOffset = 0;
    for (std::byte b : offsetField)
        tiffOffset = (tiffOffset << 8) | std::to_integer<std::uint64_t>(b);
    auto tiffHeader = checkedAdd(start + 4, tiffOffset);
    if (!tiffHeader || *tiffHeader >= end)
        return std::nullopt;
    return ExifParser::create(file, *tiffHeader, end);
}

}  // namespace

std::optional<IsoBmffParser> IsoBmffParser::initWithFile(platform::OpenedFileContent& file)
{
    ISOBMFFReader top(file);
    if (top.bytesLeft() < 8 || !checkHeader(top))
        return std::nullopt;

    auto topLevel = ISOBMFFDummyContainerList::readFromReader(top, ISOBMFFDummyContainerList::Level::top);
    auto metaSource = topLevel.firstContainerNamed("meta");
    if (!metaSource)
        return std::nullopt;
    auto meta = ISOBMFFmetaBox::initWithSource(*metaSource);
    if (!meta)
        return std::nullopt;

    // A later Exif entry and a later 'iloc' replace earlier ones; a box that
    // cannot be read leaves what was found before it.
    std::optional<ISOBMFFinfeBox> exifEntry;
    std::optional<ISOBMFFilocBox> iloc;
    meta->subItems().forEach([&](const ISOBMFFDummyContainer& child) {
        if (child.name == "iinf") {
            if (auto iinf = ISOBMFFiinfBox::initWithSource(child)) {
                iinf->subItems().forEach([&](const ISOBMFFDummyContainer& entry) {
                    if (entry.name != "infe")
                        return true;
                    if (auto infe = ISOBMFFinfeBox::initWithSource(entry); infe && infe->itemType() == "Exif")
                        exifEntry = infe;
                    return true;
                });
            }
        } else if (child.name == "iloc") {
            if (auto box = ISOBMFFilocBox::initWithSource(child))
                iloc = box;
        }
        return true;
    });
    if (!exifEntry || !iloc)
        return std::nullopt;

    auto item = iloc->firstItemWithID(exifEntry->itemID());
    if (!item || item->extents().empty())
        return std::nullopt;
    // The item's first extent, counted from the start of the file; an extent
    // length of 0 runs to the end of the file.
    const ISOBMFFilocItemExtentBox& extent = item->extents().front();
    auto start = checkedAdd(item->baseOffset(), extent.offset);
    if (!start)
        return std::nullopt;
    std::uint64_t end = fileSizeOf(file);
    if (extent.length != 0) {
        auto extentEnd = checkedAdd(*start, extent.length);
        if (!extentEnd)
            return std::nullopt;
        end = *extentEnd < end ? *extentEnd : end;
    }
    auto exif = readExifItem(file, *start, end);
    if (!exif)
        return std::nullopt;
    return IsoBmffParser(exif->creationDate());
}

}  // namespace tdl::categories
