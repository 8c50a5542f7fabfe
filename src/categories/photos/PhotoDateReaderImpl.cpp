/*
 * Answers each date request with a new PhotoTakenDate, so calls share only the file reader; a
 * failed load shows as an empty date, so its result is not checked.
 */
#include "categories/photos/PhotoDateReaderImpl.h"

#include "categories/photos/PhotoTakenDate.h"

namespace tdl::categories {

PhotoDateReaderImpl::PhotoDateReaderImpl(std::shared_ptr<const platform::FileContentReader> files)
    : m_files(std::move(files))
{}

std::optional<PhotoDateReaderImpl::Date> PhotoDateReaderImpl::creationDate(const std::string& path) const
{
    PhotoTakenDate picture(path, m_files);
    picture.loadFromExif();
    return picture.creationDate();
}

}  // namespace tdl::categories
