#pragma once

#include "platform/api/FileContentReader.h"

#include <cstdint>

namespace tdl::platform {

// FileContentReader over POSIX descriptors. A folder is held by an O_PATH
// descriptor; files below it are opened with openBeneath (no link followed
// anywhere, nothing outside the folder, nothing on another mount, long paths
// in steps) with O_NONBLOCK | O_NOCTTY (a FIFO slipped in cannot block the
// open, a terminal never becomes the controlling one), and fstat must show a
// regular file on the folder's own device before a byte is read.
//
// Reads ask for O_NOATIME; where the kernel refuses it (a file of another
// owner), the read moves the access time, and the time before it is kept in
// AccessTimesBeforeReads for "last opened".
class PosixFileContentReader final : public FileContentReader {
public:
    enum class AccessTimeRequest : std::uint8_t {
        // O_NOATIME wherever the kernel grants it (the user's own files).
        keepWhereAllowed,
        // Never asked for: every read is one the kernel refused O_NOATIME
        // for (tests of another owner's files, which an unprivileged test
        // cannot make).
        neverAsked,
    };

    explicit PosixFileContentReader(AccessTimeRequest accessTimes = AccessTimeRequest::keepWhereAllowed)
        : m_accessTimes(accessTimes)
    {}

    foundation::Result<std::unique_ptr<ContentFolder>, FileContentError> openFolder(
        const std::string& path) const override;

private:
    AccessTimeRequest m_accessTimes;
};

}  // namespace tdl::platform
