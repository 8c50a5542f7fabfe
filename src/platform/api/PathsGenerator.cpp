/*
 * Works out the user's folders once in the constructor, from the account first and the session
 * second, and then answers questions about paths by their text. The name feeds the fallback home,
 * the home feeds the fallback folders, and the Trash and music paths are built from those. The
 * volume and Trash checks later rely on the stored name and Trash folder.
 */
#include "platform/api/PathsGenerator.h"

#include "foundation/PathText.h"

#include <vector>

namespace tdl::platform {

using foundation::appendingPathComponent;

namespace {

// The count must not exceed the number of parts. A count of 0 gives an empty string, not "/", so
// the caller answers "/" itself.
std::string joinedAbsolute(const std::vector<std::string_view>& parts, std::size_t count)
{
    std::string path;
    for (std::size_t i = 0; i < count; ++i) {
        path += '/';
        path += parts[i];
    }
    return path;
}

}  // namespace

PathsGenerator::PathsGenerator(const UserFolders& folders)
{
    // In the order each value depends on the one before: name, home, folders.
    const auto account = folders.currentAccount();
    m_userName = account ? account->name : folders.sessionUserName();
    // An account without a home folder still supplies the name; the home then comes from the
    // session, or as a last resort from "/home" and that name.
    if (account && !account->homeDirectory.empty()) {
        m_homeDirectory = account->homeDirectory;
    } else {
        m_homeDirectory = folders.sessionHomeDirectory();
        if (m_homeDirectory.empty())
            m_homeDirectory = appendingPathComponent("/home", m_userName);
    }

    // An empty answer counts as no answer. The fallback is read against m_homeDirectory, which
    // must therefore be set before the first call.
    const auto folderOr = [&](StandardFolder folder, std::string_view fallback) {
        auto path = folders.standardFolder(folder);
        return path && !path->empty() ? *path : appendingPathComponent(m_homeDirectory, fallback);
    };
    m_userLibraryDirectory = folderOr(StandardFolder::data, ".local/share");
    m_userApplicationDirectory = folderOr(StandardFolder::applications, ".local/share/applications");
    // Built from the library folder, so it must stay below that assignment.
    m_userTrashDirectory = appendingPathComponent(m_userLibraryDirectory, "Trash");
    m_userDownloadsDirectory = folderOr(StandardFolder::downloads, "Downloads");
    m_userApplicationSupportDirectory = folderOr(StandardFolder::config, ".config");
    const std::string music = folderOr(StandardFolder::music, "Music");
    m_userITunesRootDirectory = appendingPathComponent(music, "iTunes");
    m_userITunesMediaDirectory = m_userITunesRootDirectory;
    m_userMusicMusicDirectory = appendingPathComponent(music, "Music");
}

std::string PathsGenerator::expandTildeInPath(std::string_view path) const
{
    if (!path.starts_with("~/"))
        return std::string(path);
    return appendingPathComponent(m_homeDirectory, path.substr(2));
}

std::string PathsGenerator::volumePathFromPath(std::string_view path) const
{
    const auto parts = foundation::pathComponents(path);
    if (!path.starts_with('/') || parts.empty())
        return "/";
    // How many leading components name the volume's mount folder.
    std::size_t depth = 0;
    // For user "ann", "/media/ann/disk/x" gives "/media/ann/disk" and "/media/usb/x" gives
    // "/media/usb", but "/media/ann" alone names no volume and leaves the depth at 0.
    if (parts[0] == "media" && parts.size() >= 2) {
        // udisks mounts in a folder named after the user; other tools mount
        // straight under /media.
        if (parts[1] != m_userName)
            depth = 2;
        else if (parts.size() >= 3)
            depth = 3;
    } else if (parts[0] == "run" && parts.size() >= 4 && parts[1] == "media")
        depth = 4;
    else if (parts[0] == "mnt" && parts.size() >= 2)
        depth = 2;
    if (depth == 0)
        return "/";
    return joinedAbsolute(parts, depth);
}

bool PathsGenerator::pathInTrash(std::string_view path) const
{
    return !path.empty() && foundation::isInFolder(path, m_userTrashDirectory);
}

}  // namespace tdl::platform
