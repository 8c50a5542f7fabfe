#pragma once

#include "platform/api/FileContentReader.h"

namespace tdl::platform {

// FileContentReader over POSIX descriptors. A folder is held by an O_PATH
// descriptor; files below it are opened with openBeneath (no link followed
// anywhere, nothing outside the folder, nothing on another mount, long paths
// in steps) with O_NONBLOCK | O_NOCTTY (a FIFO slipped in cannot block the
// open, a terminal never becomes the controlling one), and fstat must show a
// regular file on the folder's own device before a byte is read.
class PosixFileContentReader final : public FileContentReader {
public:
    foundation::Result<std::unique_ptr<ContentFolder>, FileContentError> openFolder(
        const std::string& path) const override;
};

}  // namespace tdl::platform
