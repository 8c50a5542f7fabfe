/*
 * Works out the user's home and base directories. userBaseDirectory() takes an absolute path from
 * the environment, else joins the fallback to userHomeDirectory(), which asks userDatabaseEntry()
 * before HOME. Relative paths are passed over at each step.
 */
#include "platform/linux/UserBaseDirectories.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace tdl::platform {

std::optional<UserDatabaseEntry> userDatabaseEntry()
{
    long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 1024);
    for (;;) {
        passwd entry{};
        passwd* found = nullptr;
        const int error = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found);
        // ERANGE means the buffer is too small. From 1024 bytes, ten doublings reach 1 MiB, the
        // last size tried.
        if (error == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (error != 0 || !found)
            return std::nullopt;
        return UserDatabaseEntry{found->pw_name ? found->pw_name : "", found->pw_dir ? found->pw_dir : ""};
    }
}

std::string userHomeDirectory()
{
    if (const auto entry = userDatabaseEntry(); entry && entry->homeDirectory.starts_with('/'))
        return entry->homeDirectory;
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return home;
    return {};
}

std::string userBaseDirectory(const char* variable, std::string_view fallbackBelowHome)
{
    std::string base;
    if (const char* value = std::getenv(variable); value && value[0] == '/') {
        base = value;
    } else {
        base = userHomeDirectory();
        // Without a home the fallback is not used alone, as that would give a relative path.
        if (base.empty())
            return {};
        if (base.back() != '/')
            base += '/';
        base += fallbackBelowHome;
    }
    // "/data//" becomes "/data", while "/" alone stays.
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    return base;
}

}  // namespace tdl::platform
