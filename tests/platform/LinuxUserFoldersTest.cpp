/*
 * Checks the Linux folder lookup, and the paths built from it, against the user database of the
 * machine and against environments made up for each case. ScopedEnvironment changes variables of
 * the whole process and puts them back at the end of its scope, so the folder objects are built
 * after the variables are set. The TempDir is declared before the variables that point into it and
 * thus outlives them.
 */
#include "platform/linux/qt/LinuxUserFolders.h"
#include "platform/api/PathsGenerator.h"
#include "platform/linux/FileSettingsStore.h"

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
    // Without a value, the variable is unset.
    ScopedEnvironment(const char* name, const std::optional<std::string>& value) : m_name(name)
    {
        // The old value is copied before the change, because setenv and unsetenv may invalidate
        // the pointer that getenv returned.
        if (const char* old = std::getenv(name))
            m_previous = old;
        // An empty string is still a value: it sets the variable to nothing, which is a different
        // case from unsetting it.
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnvironment()
    {
        // No saved value means that the variable did not exist before, so it is removed again
        // instead of being left behind as an empty one.
        if (m_previous)
            ::setenv(m_name, m_previous->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* m_name;
    std::optional<std::string> m_previous;
};

}  // namespace

TEST(LinuxUserFoldersTest, AccountIsTheUserDatabaseEntry)
{
    const LinuxUserFolders folders;
    const passwd* entry = ::getpwuid(::getuid());
    const auto account = folders.currentAccount();
    // An account may lack a database entry, for example in a container run under an unlisted user
    // id; both lookups must then agree. The assertion also protects the dereference of account
    // below.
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
    // The literal is split after \xA9 because a hex escape takes in every hex digit that follows
    // it, and the "c" of "chargements" is one.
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
    // The applications folder has no variable of its own here; it must follow XDG_DATA_HOME.
    EXPECT_EQ(folders.standardFolder(StandardFolder::applications), data + "/applications");

    const PathsGenerator paths(folders);
    EXPECT_EQ(paths.buildTrashDirectory(), data + "/Trash");
    EXPECT_EQ(paths.buildItunesMediaDirectory(), home + "/Musique/iTunes");
}

// Every folder of the user's comes from one home, and a relative XDG value
// (invalid by the XDG rules) is never taken as a folder below the working
// directory: the settings file, the data folder and its Trash and the
// scanned home agree whatever the environment says.
TEST(LinuxUserFoldersTest, OneHomeAndOnlyAbsoluteBaseDirectories)
{
    // The expected home is read before the loop changes HOME, and the test stops here for an
    // account without an entry, as no case would have a home to compare with.
    const passwd* entry = ::getpwuid(::getuid());
    ASSERT_NE(entry, nullptr);
    const std::string databaseHome = entry->pw_dir;
    TempDir dir;
    const auto home = dir.folder("home");
    struct Case {
        const char* what;
        std::optional<std::string> home, data, config;
        std::string expectedHome;
    };
    // HOME never decides the outcome, not even as an existing absolute folder. With
    // XDG_CONFIG_HOME as "./config", the config folder is still the database home plus "/.config".
    const Case cases[] = {
        {"$HOME unset", std::nullopt, std::nullopt, std::nullopt, databaseHome},
        {"$HOME relative", std::string("relative/home"), std::nullopt, std::nullopt, databaseHome},
        {"$HOME elsewhere", home, std::nullopt, std::nullopt, databaseHome},
        {"relative XDG values", home, std::string("share"), std::string("./config"), databaseHome},
        {"empty XDG values", home, std::string(), std::string(), databaseHome},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // These are restored at the end of each pass, so no case sees the values of the one
        // before.
        const ScopedEnvironment homeVariable("HOME", c.home);
        const ScopedEnvironment dataVariable("XDG_DATA_HOME", c.data);
        const ScopedEnvironment configVariable("XDG_CONFIG_HOME", c.config);
        const LinuxUserFolders folders;
        const PathsGenerator paths(folders);
        EXPECT_EQ(paths.getHomeDirectory(), c.expectedHome);
        EXPECT_EQ(paths.buildUserLibraryDirectory(), c.expectedHome + "/.local/share");
        EXPECT_EQ(paths.buildTrashDirectory(), c.expectedHome + "/.local/share/Trash");
        EXPECT_EQ(paths.buildUserApplicationSupportDirectory(), c.expectedHome + "/.config");
        EXPECT_EQ(paths.buildUserApplicationsDirectory(), c.expectedHome + "/.local/share/applications");
        // defaultPath() is given no folders object, so this checks that it arrives at the same
        // home without one.
        EXPECT_EQ(FileSettingsStore::defaultPath(), c.expectedHome + "/.config/tandrel/settings");
    }
}
