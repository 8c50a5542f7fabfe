/*
 * Checks the paths that PathsGenerator derives from a UserFolders source. A fake source stands in
 * for the desktop and the user database, so the results depend neither on the machine nor on its
 * environment. Each test fills in the fake before it builds a generator from it, then compares
 * plain strings; none of the folders is created.
 */
#include "platform/api/PathsGenerator.h"

#include <gtest/gtest.h>

#include <map>

using namespace tdl::platform;

namespace {

// Starts out as an account "ann" with a database home, no session home and no desktop folders.
// Tests change the public fields to describe other users.
class FakeUserFolders final : public UserFolders {
public:
    std::optional<Account> account = Account{"ann", "/home/ann"};
    std::string sessionName = "session-ann";
    std::string sessionHome;
    std::map<StandardFolder, std::string> folders;

    std::optional<Account> currentAccount() const override { return account; }
    std::string sessionUserName() const override { return sessionName; }
    std::string sessionHomeDirectory() const override { return sessionHome; }
    std::optional<std::string> standardFolder(StandardFolder folder) const override
    {
        // A folder missing from the map is reported as unknown, not as an empty path; this is what
        // the fallback test relies on.
        const auto found = folders.find(folder);
        if (found == folders.end())
            return std::nullopt;
        return found->second;
    }
};

}  // namespace

TEST(PathsGeneratorTest, FoldersComeFromTheAccountAndTheDesktop)
{
    FakeUserFolders folders;
    folders.sessionHome = "/tmp/not-the-home";  // the database entry wins over $HOME
    // Music is given a name other than the default, so the iTunes and Music paths below show that
    // they follow the desktop's folder.
    folders.folders = {{StandardFolder::downloads,
                        "/home/ann/T\xC3\xA9l\xC3\xA9"
                        "chargements"},
                       {StandardFolder::music, "/home/ann/Musique"},
                       {StandardFolder::data, "/home/ann/.local/share"},
                       {StandardFolder::config, "/home/ann/.config"},
                       {StandardFolder::applications, "/home/ann/.local/share/applications"}};
    const PathsGenerator paths(folders);
    EXPECT_EQ(paths.userName(), "ann");
    EXPECT_EQ(paths.getHomeDirectory(), "/home/ann");
    EXPECT_EQ(paths.buildUserDownloadsDirectory(),
              "/home/ann/T\xC3\xA9l\xC3\xA9"
              "chargements");
    EXPECT_EQ(paths.buildUserLibraryDirectory(), "/home/ann/.local/share");
    EXPECT_EQ(paths.buildTrashDirectory(), "/home/ann/.local/share/Trash");
    EXPECT_EQ(paths.buildUserApplicationSupportDirectory(), "/home/ann/.config");
    EXPECT_EQ(paths.buildUserApplicationsDirectory(), "/home/ann/.local/share/applications");
    EXPECT_EQ(paths.buildItunesRootDirectory(), "/home/ann/Musique/iTunes");
    EXPECT_EQ(paths.buildItunesMediaDirectory(), std::optional<std::string>("/home/ann/Musique/iTunes"));
    EXPECT_EQ(paths.buildMusicMusicDirectory(), "/home/ann/Musique/Music");
}

TEST(PathsGeneratorTest, FallbacksWithoutDatabaseEntryOrDesktopFolders)
{
    FakeUserFolders folders;
    // Without an account, the name and home must come from the session, and with no desktop
    // folders each path is a default below that home: "/srv/ann" gives "/srv/ann/Downloads".
    folders.account.reset();
    folders.sessionHome = "/srv/ann";
    {
        // This generator's scope ends before the fake is changed for the next one.
        const PathsGenerator paths(folders);
        EXPECT_EQ(paths.userName(), "session-ann");
        EXPECT_EQ(paths.getHomeDirectory(), "/srv/ann");
        EXPECT_EQ(paths.buildUserDownloadsDirectory(), "/srv/ann/Downloads");
        EXPECT_EQ(paths.buildTrashDirectory(), "/srv/ann/.local/share/Trash");
        EXPECT_EQ(paths.buildUserApplicationSupportDirectory(), "/srv/ann/.config");
        EXPECT_EQ(paths.buildItunesMediaDirectory(), std::optional<std::string>("/srv/ann/Music/iTunes"));
    }
    // With neither home known, the last resort is "/home/" plus the session's user name.
    folders.sessionHome.clear();
    const PathsGenerator withoutHome(folders);
    EXPECT_EQ(withoutHome.getHomeDirectory(), "/home/session-ann");
}

TEST(PathsGeneratorTest, ExpandsOnlyALeadingTildeSlash)
{
    FakeUserFolders folders;
    const PathsGenerator paths(folders);
    // Only "~/" at the very start stands for the home. A lone "~", another user's "~ann" and a
    // tilde further in stay as they are.
    struct Case {
        const char* path;
        const char* expanded;
    } const cases[] = {
        {"~/.Trash", "/home/ann/.Trash"},
        {"~/", "/home/ann/"},
        {"~", "~"},
        {"~ann/x", "~ann/x"},
        {"/etc/~/x", "/etc/~/x"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(paths.expandTildeInPath(c.path), c.expanded) << c.path;
}

TEST(PathsGeneratorTest, VolumeOfAPathByItsText)
{
    FakeUserFolders folders;
    const PathsGenerator paths(folders);
    // The account's name adds a level below /media: "/media/ann/Backup/Photos" belongs to
    // "/media/ann/Backup", but "/media/usb0/x" to "/media/usb0". Under /mnt the first folder is
    // the volume. Repeated slashes count as one, and whatever fits no mount pattern belongs to
    // "/".
    struct Case {
        const char* path;
        const char* volume;
    } const cases[] = {
        {"/media/ann/Backup/Photos", "/media/ann/Backup"},
        {"/media/ann/Backup", "/media/ann/Backup"},
        {"/media/ann", "/"},  // the user's mount folder itself is on the system volume
        {"/media/usb0/x", "/media/usb0"},
        {"/media", "/"},
        {"/run/media/ann/Stick/a", "/run/media/ann/Stick"},
        {"/run/media/ann", "/"},
        {"/run/user/1000", "/"},
        {"/mnt/nas/share", "/mnt/nas"},
        {"/mnt", "/"},
        {"/home/ann", "/"},
        {"/Media/ann/Backup", "/"},  // case counts
        {"media/ann/Backup", "/"},   // relative
        {"//media//ann//Backup//x", "/media/ann/Backup"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(paths.volumePathFromPath(c.path), c.volume) << c.path;
        // The two methods must agree: a path is on the system volume exactly when its volume is
        // "/".
        EXPECT_EQ(paths.isSystemVolume(c.path), std::string(c.volume) == "/") << c.path;
    }
}

// The fake names no data folder, so the Trash is the default one below the account's home. The
// folder itself does not count as being in the Trash, and "Trashcan" shows that a shared text
// prefix is not enough: the match has to end at a slash.
TEST(PathsGeneratorTest, TrashMembership)
{
    FakeUserFolders folders;
    const PathsGenerator paths(folders);
    EXPECT_TRUE(paths.pathInTrash("/home/ann/.local/share/Trash/files/a"));
    EXPECT_FALSE(paths.pathInTrash("/home/ann/.local/share/Trash"));
    EXPECT_FALSE(paths.pathInTrash("/home/ann/.local/share/Trashcan/a"));
    EXPECT_FALSE(paths.pathInTrash(""));
}
