#include "model/settings/ScanFolderPaths.h"

#include "foundation/PathText.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace tdl::model {

std::string ScanFolderPaths::canonical(const std::string& path)
{
    if (!isAbsolute(path))
        return path;
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
        std::string result(resolved);
        std::free(resolved);
        return result;
    }
    std::string text = std::filesystem::path(path).lexically_normal().string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

std::optional<ScanFolderPaths::Identity> ScanFolderPaths::identity(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return Identity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

bool ScanFolderPaths::isSameFolder(const std::string& a, const std::string& b)
{
    if (a == b)
        return true;
    const auto first = identity(a);
    return first && first == identity(b);
}

std::vector<std::string> ScanFolderPaths::uniqueFolders(const std::vector<std::string>& paths)
{
    struct Entry {
        std::string path;
        std::optional<Identity> identity;
    };
    // Two folders are of the same kind when they lie on the same device; a
    // folder that cannot be looked up is judged by its text alone.
    const auto sameKind = [](const Entry& a, const Entry& b) {
        return !a.identity || !b.identity || a.identity->device == b.identity->device;
    };
    std::vector<Entry> result;
    for (const auto& path : paths) {
        Entry candidate{path, identity(path)};
        const bool repeated = std::any_of(result.begin(), result.end(), [&](const Entry& e) {
            return e.path == candidate.path || (e.identity && e.identity == candidate.identity);
        });
        if (repeated)
            continue;
        std::vector<std::string> absorbed;
        bool covered = false;
        for (const auto& entry : result) {
            const bool same = sameKind(candidate, entry);
            if (same && foundation::isInFolder(entry.path, candidate.path))
                absorbed.push_back(entry.path);
            // Any root of the same device that holds it is enough; a root on
            // another device (the mount's parent) must not undo that.
            if (same && foundation::isInFolder(candidate.path, entry.path))
                covered = true;
        }
        if (covered)
            continue;
        std::erase_if(result, [&](const Entry& e) {
            return std::find(absorbed.begin(), absorbed.end(), e.path) != absorbed.end();
        });
        result.push_back(std::move(candidate));
    }
    std::vector<std::string> unique;
    unique.reserve(result.size());
    for (auto& entry : result)
        unique.push_back(std::move(entry.path));
    return unique;
}

}  // namespace tdl::model
