#pragma once

#include "platform/api/FolderAccessProbe.h"

namespace tdl::platform {

// The folder access questions over POSIX: stat(2), access(2), realpath(3).
class PosixFolderAccessProbe final : public FolderAccessProbe {
public:
    bool exists(const std::string& path) const override;
    bool hasAccessMode(const std::string& path, AccessMode mode) const override;
    std::optional<FolderIdentity> identify(const std::string& path) const override;
    bool isDirectoryOwnedByUser(const std::string& path) const override;
};

}  // namespace tdl::platform
