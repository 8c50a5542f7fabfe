#include "platform/linux/qt/LinuxUserFolders.h"
#include "platform/api/PathsGenerator.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

using namespace tdl::platform;
using tdl::testsupport::TempDir;

namespace {

class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_previous = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment()
    {
        if (m_previous)
            ::setenv(m_name, m_previous->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_previous;
};

}  // namespace

TEST(LinuxUserFoldersTest, AccountIsTheUserDatabaseEntry)
{
    const LinuxUserFolders folders;
    const passwd* entry = ::getpwuid(::getuid());
    const auto account = folders.currentAccount();
    ASSERT_EQ(account.has_value(), entry != nullptr);
    if (entry) {
        EXPECT_EQ(account->name, entry->pw_name);
        EXPECT_EQ(account->homeDirectory, entry->pw_dir);
    }
}

TEST(LinuxUserFoldersTest, DesktopFoldersFollowTheXdgUserDirs)
{
    TempDir dir;
    const auto home = dir.folder("home");
    const auto config = dir.folder("config");
    const auto data = dir.folder("data");
    dir.fileWithContent("config/user-dirs.dirs",
                        "XDG_DOWNLOAD_DIR=\"$HOME/T\xC3\xA9l\xC3\xA9"
                        "chargements\"\nXDG_MUSIC_DIR=\"$HOME/Musique\"\n");
    const ScopedEnvironment homeVariable("HOME", home);
    const ScopedEnvironment configVariable("XDG_CONFIG_HOME", config);
    const ScopedEnvironment dataVariable("XDG_DATA_HOME", data);

    const LinuxUserFolders folders;
    EXPECT_EQ(folders.sessionHomeDirectory(), home);
    EXPECT_EQ(folders.standardFolder(StandardFolder::downloads),
              home +
                  "/T\xC3\xA9l\xC3\xA9"
                  "chargements");
    EXPECT_EQ(folders.standardFolder(StandardFolder::music), home + "/Musique");
    EXPECT_EQ(folders.standardFolder(StandardFolder::config), config);
    EXPECT_EQ(folders.standardFolder(StandardFolder::data), data);
    EXPECT_EQ(folders.standardFolder(StandardFolder::applications), data + "/applications");

    const PathsGenerator paths(folders);
    EXPECT_EQ(paths.buildTrashDirectory(), data + "/Trash");
    EXPECT_EQ(paths.buildItunesMediaDirectory(), home + "/Musique/iTunes");
}
