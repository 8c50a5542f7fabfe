#include "platform/api/LastAccessDate.h"

namespace tdl::platform {

std::optional<FileStatus::Date> filesLastAccessDate(const FileAttributeReader& reader, const std::string& path)
{
    const auto status = reader.status(path);
    if (!status)
        return std::nullopt;
    return status->accessDate ? status->accessDate : status->modificationDate;
}

std::optional<FileStatus::Date> filesContentCreatedDate(const FileAttributeReader& reader, const std::string& path)
{
    const auto status = reader.status(path);
    if (!status)
        return std::nullopt;
    return status->creationDate ? status->creationDate : status->statusChangeDate;
}

}  // namespace tdl::platform
