#pragma once

#include "platform/api/UserFolders.h"

#include <string>

namespace tdl::testsupport {

// The account "ann" with the given home folder; Downloads lies in it, the
// other standard folders are unknown.
class FixedUserFolders final : public platform::UserFolders {
public:
    explicit FixedUserFolders(std::string home) : m_home(std::move(home)) {}
    std::optional<Account> currentAccount() const override { return Account{"ann", m_home}; }
    std::string sessionUserName() const override { return "ann"; }
    std::string sessionHomeDirectory() const override { return m_home; }
    std::optional<std::string> standardFolder(platform::StandardFolder folder) const override
    {
        if (folder == platform::StandardFolder::downloads)
            return m_home + "/Downloads";
        return std::nullopt;
    }

private:
    std::string m_home;
};

}  // namespace tdl::testsupport
