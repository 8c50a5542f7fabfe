#pragma once

#include "platform/api/UserFolders.h"

namespace tdl::platform {

// The account from the user database (getpwuid_r of the real user id) and
// the desktop's folders from QStandardPaths (the XDG user-dirs.dirs file and
// the XDG base directory variables). Needs no QCoreApplication.
class LinuxUserFolders final : public UserFolders {
public:
    std::optional<Account> currentAccount() const override;
    std::string sessionUserName() const override;
    std::string sessionHomeDirectory() const override;
    std::optional<std::string> standardFolder(StandardFolder folder) const override;
};

}  // namespace tdl::platform
