// tandrel-e2e: the application as installed, plus the shell probe that the
// end-to-end tests drive it with through TANDREL_TEST_* variables
// (ShellProbe.h). Built from the tests only, never installed.

#include "app/RunTandrel.h"
#include "e2e/ShellProbe.h"
#include "platform/linux/qt/LinuxUserFolders.h"

namespace {

// The account as the user database has it, but with $HOME as its home
// folder: the tests' fixture home stands for the user's own.
class FixtureHomeFolders final : public tdl::platform::UserFolders {
public:
    std::optional<Account> currentAccount() const override
    {
        auto account = m_real.currentAccount();
        if (account && !m_real.sessionHomeDirectory().empty())
            account->homeDirectory = m_real.sessionHomeDirectory();
        return account;
    }
    std::string sessionUserName() const override { return m_real.sessionUserName(); }
    std::string sessionHomeDirectory() const override { return m_real.sessionHomeDirectory(); }
    std::optional<std::string> standardFolder(tdl::platform::StandardFolder folder) const override
    {
        return m_real.standardFolder(folder);
    }

private:
    tdl::platform::LinuxUserFolders m_real;
};

}  // namespace

int main(int argc, char* argv[])
{
    const FixtureHomeFolders folders;
    return tdl::app::runTandrel(argc, argv, {.workflowMade = &tdl::e2e::installShellProbe, .userFolders = &folders});
}
