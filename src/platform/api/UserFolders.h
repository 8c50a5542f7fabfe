#pragma once

#include <optional>
#include <string>

namespace tdl::platform {

// The standard folders of the user's desktop (the XDG user directories and
// base directories), as the platform names them.
enum class StandardFolder {
    downloads = 0,     // XDG_DOWNLOAD_DIR
    music = 1,         // XDG_MUSIC_DIR
    data = 2,          // $XDG_DATA_HOME, ~/.local/share
    config = 3,        // $XDG_CONFIG_HOME, ~/.config
    applications = 4,  // $XDG_DATA_HOME/applications (desktop entries)
};

// The account data the application's folders are derived from. Read once at
// start; implementations are safe from any thread.
class UserFolders {
public:
    virtual ~UserFolders() = default;

    // The user database entry of the current real user id: its name and home
    // folder. None when there is no entry.
    struct Account {
        std::string name;
        std::string homeDirectory;
    };
    virtual std::optional<Account> currentAccount() const = 0;

    // The user's name as the session gives it ($USER, else $LOGNAME), for a
    // process without a database entry. Empty when there is none.
    virtual std::string sessionUserName() const = 0;
    // $HOME, for a process without a database entry. Empty when unset.
    virtual std::string sessionHomeDirectory() const = 0;

    // Where the desktop keeps that folder, or none when it names none. The
    // base directories (data, config, applications) lie below the same home
    // as currentAccount()'s unless their XDG variable names an absolute path.
    virtual std::optional<std::string> standardFolder(StandardFolder folder) const = 0;
};

}  // namespace tdl::platform
