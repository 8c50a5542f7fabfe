#include "platform/api/FileContentReader.h"

namespace tdl::platform {

foundation::Result<std::unique_ptr<OpenedFileContent>, FileContentError> FileContentReader::openRegularFile(
    const std::string& path) const
{
    auto slash = path.rfind('/');
    if (slash == std::string::npos || slash + 1 == path.size())
        return foundation::Failure{FileContentError{FileContentFailure::cannotOpen, 0}};
    auto folder = openFolder(slash == 0 ? std::string("/") : path.substr(0, slash));
    if (!folder)
        return foundation::Failure{folder.error()};
    return folder.value()->openRegularFile(std::string_view(path).substr(slash + 1));
}

}  // namespace tdl::platform
