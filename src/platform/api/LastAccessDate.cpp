/*
 * Answers each date question from a single status read of the path, falling back to another of the
 * file's times when the preferred one is absent.
 */
#include "platform/api/LastAccessDate.h"

#include "platform/api/AccessTimesBeforeReads.h"

namespace tdl::platform {

std::optional<FileStatus::Date> filesLastAccessDate(const FileAttributeReader& reader, const std::string& path)
{
    const auto status = reader.status(path);
    if (!status)
        return std::nullopt;
    if (!status->accessDate)
        return status->modificationDate;
    // The key is device and inode, so hard links of one file ask for the same entry.
    return AccessTimesBeforeReads::shown({status->device, status->inode}, *status->accessDate);
}

std::optional<FileStatus::Date> filesContentCreatedDate(const FileAttributeReader& reader, const std::string& path)
{
    const auto status = reader.status(path);
    if (!status)
        return std::nullopt;
    return status->creationDate ? status->creationDate : status->statusChangeDate;
}

}  // namespace tdl::platform
