/*
 * Finds the creation date of the picture at a path: the file is opened once and offered to the
 * Exif parser, then to the ISOBMFF one.
 */
#include "categories/photos/ZovPictureItem.h"

#include "categories/photos/ExifParcer.h"
#include "categories/photos/SimpleParcerISOBMFF.h"

namespace tdl::categories {

ZovPictureItem::ZovPictureItem(std::string url, std::shared_ptr<const platform::FileContentReader> files)
    : m_url(std::move(url)), m_files(std::move(files))
{}

bool ZovPictureItem::loadFromExif()
{
    if (!m_files)
        return false;
    auto opened = m_files->openRegularFile(m_url);
    if (!opened)
        return false;
    platform::OpenedFileContent& file = *opened.value();
    if (auto jpeg = ExifParcer::create(file)) {
        m_creationDate = jpeg->creationDate();
        // True means that a parser accepted the file; on false m_creationDate keeps its earlier
        // value.
        return true;
    }
    if (auto heif = SimpleParcerISOBMFF::initWithFile(file)) {
        m_creationDate = heif->creationDate();
        return true;
    }
    return false;
}

}  // namespace tdl::categories
