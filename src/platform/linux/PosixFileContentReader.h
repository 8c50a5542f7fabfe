#pragma once

#include "platform/api/FileContentReader.h"

namespace tdl::platform {

// FileContentReader over POSIX descriptors. A path is looked at with lstat
// first, so nothing but a regular file is ever opened; it is then opened with
// O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC (a FIFO slipped in between
// cannot block the open) and fstat must still show the same regular file.
class PosixFileContentReader final : public FileContentReader {
public:
    foundation::Result<RegularFileStatus, FileContentError> statRegularFile(const std::string& path) const override;
    foundation::Result<std::unique_ptr<OpenedFileContent>, FileContentError> openRegularFile(
        const std::string& path) const override;
};

}  // namespace tdl::platform
