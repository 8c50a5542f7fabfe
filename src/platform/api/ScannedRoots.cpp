/*
 * Keeps a process-wide table from folder path to identity and finds the nearest recorded folder at
 * or above a given path. Recording and lookup strip trailing slashes the same way, so both spell a
 * key alike. One mutex guards the table, and a lookup returns copies, so its result outlives a
 * later clear.
 */
#include "platform/api/ScannedRoots.h"

#include <map>
#include <mutex>

namespace tdl::platform {

namespace {

std::mutex& rootsMutex()
{
    static std::mutex mutex;
    return mutex;
}

// By path without a trailing slash ("/" stays "/").
std::map<std::string, ScanRootIdentity, std::less<>>& roots()
{
    static std::map<std::string, ScanRootIdentity, std::less<>> map;
    return map;
}

std::string_view withoutTrailingSlash(std::string_view path)
{
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    return path;
}

}  // namespace

void ScannedRoots::record(const std::string& path, const ScanRootIdentity& identity)
{
    std::lock_guard lock(rootsMutex());
    roots().insert_or_assign(std::string(withoutTrailingSlash(path)), identity);
}

std::optional<ScannedRoots::Root> ScannedRoots::rootHolding(std::string_view path, std::string* relative)
{
    path = withoutTrailingSlash(path);
    std::lock_guard lock(rootsMutex());
    const auto& known = roots();
    // The nearest first: the path itself, then each folder above it.
    std::string_view candidate = path;
    for (;;) {
        if (const auto found = known.find(candidate); found != known.end()) {
            if (relative) {
                std::string_view rest = path.substr(candidate.size());
                while (!rest.empty() && rest.front() == '/')
                    rest.remove_prefix(1);
                *relative = std::string(rest);
            }
            return Root{found->first, found->second};
        }
        if (candidate.size() <= 1)
            return std::nullopt;
        const auto slash = candidate.rfind('/');
        if (slash == std::string_view::npos)
            return std::nullopt;
        // Cuts at the last slash, keeping it only when it is the leading one: "/a/b" becomes "/a",
        // then "/", where the size check above ends the walk. Whole components go, so a root "/ab"
        // is not taken to hold "/abc".
        candidate = candidate.substr(0, slash == 0 ? 1 : slash);
    }
}

void ScannedRoots::clear()
{
    std::lock_guard lock(rootsMutex());
    roots().clear();
}

}  // namespace tdl::platform
