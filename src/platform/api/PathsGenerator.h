#pragma once

#include "platform/api/UserFolders.h"

#include <optional>
#include <string>
#include <string_view>

namespace tdl::platform {

// The user's real folders, worked out once from the account (never from the
// process's environment alone) and never changed afterwards: the default scan
// folder, the downloads folder, the exclusion rules, the Trash checks and the
// access grants all take their folders from here. Immutable after
// construction, so safe from any thread.
//
// Linux places: the downloads and music folders are the XDG user directories;
// the per-user "Library" is $XDG_DATA_HOME (application data, the Trash lives
// in it), "Application Support" is $XDG_CONFIG_HOME (where applications such
// as browsers keep their profiles), the Trash is $XDG_DATA_HOME/Trash. There
// is no music library database: the media folder is the music folder's
// "iTunes" folder, as on a system without one.
class PathsGenerator {
public:
    explicit PathsGenerator(const UserFolders& folders);

    const std::string& userName() const { return m_userName; }
    const std::string& getHomeDirectory() const { return m_homeDirectory; }
    const std::string& buildTrashDirectory() const { return m_userTrashDirectory; }
    const std::string& buildUserDownloadsDirectory() const { return m_userDownloadsDirectory; }
    const std::string& buildUserLibraryDirectory() const { return m_userLibraryDirectory; }
    const std::string& buildUserApplicationSupportDirectory() const { return m_userApplicationSupportDirectory; }
    const std::string& buildUserApplicationsDirectory() const { return m_userApplicationDirectory; }
    const std::optional<std::string>& buildItunesMediaDirectory() const { return m_userITunesMediaDirectory; }
    const std::string& buildItunesRootDirectory() const { return m_userITunesRootDirectory; }
    const std::string& buildMusicMusicDirectory() const { return m_userMusicMusicDirectory; }

    // A leading "~/" replaced by the home folder; any other path (a lone "~",
    // "~ann/x") unchanged.
    std::string expandTildeInPath(std::string_view path) const;

    static std::string backupsFolderName() { return "Backups.backupdb"; }

    // The mount folder of the removable or network volume a path lies on, by
    // its text alone, else "/" (the system volume). Linux mounts such volumes
    // at "/media/<user>/<name>" (udisks), "/run/media/<user>/<name>",
    // "/media/<name>" and "/mnt/<name>".
    std::string volumePathFromPath(std::string_view path) const;
    bool isSystemVolume(std::string_view path) const { return volumePathFromPath(path) == "/"; }
    // Whether the path lies inside the user's Trash folder.
    bool pathInTrash(std::string_view path) const;

private:
    std::string m_userName;
    std::string m_homeDirectory;
    std::string m_userApplicationDirectory;
    std::string m_userTrashDirectory;
    std::string m_userDownloadsDirectory;
    std::string m_userLibraryDirectory;
    std::string m_userApplicationSupportDirectory;
    std::optional<std::string> m_userITunesMediaDirectory;
    std::string m_userITunesRootDirectory;
    std::string m_userMusicMusicDirectory;
};

}  // namespace tdl::platform
