#include "platform/api/LastAccessDate.h"

namespace tdl::platform {

std::optional<FileStatus::Date> filesLastAccessDate(const FileAttributeReader& reader, const std::string& path)
{
    const auto status = reader.status(path);
    if (!status)
        return std::nullopt;
    return status->statusChangeDate;
}

std::optional<FileStatus::Date> filesContentCreatedDate(const FileAttributeReader& reader, const std::string& path)
{
    const auto status = reader.status(path);
    if (!status)
        return std::nullopt;
    return status->creationDate;
}

}  // namespace tdl::platform
