/*
 * Looks for a photo's date by trying two parsers in turn on one opened file; the HEIF parser runs
 * only when the JPEG one yields nothing.
 */
#include "categories/photos/PhotoTakenDate.h"

#include "categories/photos/ExifParser.h"
#include "categories/photos/IsoBmffParser.h"

namespace tdl::categories {

PhotoTakenDate::PhotoTakenDate(std::string url, std::shared_ptr<const platform::FileContentReader> files)
    : m_url(std::move(url)), m_files(std::move(files))
{}

// On failure the stored date is left as it was, which is empty on a first call.
bool PhotoTakenDate::loadFromExif()
{
    if (!m_files)
        return false;
    auto opened = m_files->openRegularFile(m_url);
    if (!opened)
        return false;
    platform::OpenedFileContent& file = *opened.value();
    if (auto jpeg = ExifParser::create(file)) {
        m_creationDate = jpeg->creationDate();
        return true;
    }
    if (auto heif = IsoBmffParser::initWithFile(file)) {
        m_creationDate = heif->creationDate();
        return true;
    }
    return false;
}

}  // namespace tdl::categories
