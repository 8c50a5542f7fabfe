#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tdl::platform {

// The password database entry of the real user id (getpwuid_r); none when
// there is no entry.
struct UserDatabaseEntry {
    std::string name;
    std::string homeDirectory;
};
std::optional<UserDatabaseEntry> userDatabaseEntry();

// The one rule every folder of the user's is derived from, so that the
// scanned home, the settings file, the data folder and the Trash in it can
// never come from two different homes:
// - the home is the home folder of the real user id's entry in the password
//   database (the scanned home), else $HOME when it is an absolute path
//   (empty when neither);
// - an XDG base directory is its variable when that is an absolute path
//   (relative values are invalid by the XDG base directory rules and are
//   ignored), else `fallbackBelowHome` below the home.
// Both read the environment: call them before other threads change it.
std::string userHomeDirectory();
std::string userBaseDirectory(const char* variable, std::string_view fallbackBelowHome);

}  // namespace tdl::platform
