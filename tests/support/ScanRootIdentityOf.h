#pragma once

#include "platform/api/BulkDirectoryRoot.h"

#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace tdl::testsupport {

// The identity a scan records for the folder at `path` (what the scanner
// reads from the root it opens); nothing when it cannot be read.
inline std::optional<platform::ScanRootIdentity> scanRootIdentityOf(const std::string& path)
{
    struct statx st {};
    if (::statx(AT_FDCWD, path.c_str(), AT_STATX_SYNC_AS_STAT, STATX_INO | STATX_MNT_ID, &st) != 0)
        return std::nullopt;
    return platform::ScanRootIdentity{::makedev(st.stx_dev_major, st.stx_dev_minor), st.stx_ino,
                                      (st.stx_mask & STATX_MNT_ID) ? st.stx_mnt_id : 0};
}

}  // namespace tdl::testsupport
