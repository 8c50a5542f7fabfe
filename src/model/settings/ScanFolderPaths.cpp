#include "model/settings/ScanFolderPaths.h"

#include "foundation/PathText.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <unordered_map>
#include <unordered_set>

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

std::size_t ScanFolderPaths::IdentityHash::operator()(const Identity& identity) const
{
    return std::hash<std::uint64_t>()(identity.device) * 31 + std::hash<std::uint64_t>()(identity.inode);
}

std::vector<std::string> ScanFolderPaths::canonicalFolders(const std::vector<std::string>& paths)
{
    // One resolution and one stat per folder, and hashed look-ups: a list of
    // tens of thousands of folders takes as long as reading them once.
    std::vector<std::string> result;
    std::unordered_set<std::string> texts;
    std::unordered_set<Identity, IdentityHash> identities;
    for (const auto& path : paths) {
        std::string folder = canonical(path);
        if (texts.count(folder))
            continue;
        const auto found = identity(folder);
        if (found && !identities.insert(*found).second)
            continue;
        texts.insert(folder);
        result.push_back(std::move(folder));
    }
    return result;
}

std::vector<std::string> ScanFolderPaths::uniqueFolders(const std::vector<std::string>& paths)
{
    struct Entry {
        std::string path;
        std::optional<Identity> identity;
        bool kept = true;
    };
    // Two folders are of the same kind when they lie on the same device; a
    // folder that cannot be looked up is judged by its text alone.
    const auto sameKind = [](const Entry& a, const Entry& b) {
        return !a.identity || !b.identity || a.identity->device == b.identity->device;
    };
    // The folders that hold `path`, nearest first ("/a/b" for "/a/b/c", then
    // "/a", then "/"); none for "/".
    const auto forEachHolder = [](std::string_view path, const auto& visit) {
        while (path.size() > 1) {
            const auto slash = path.rfind('/');
            if (slash == std::string_view::npos)
                return;
            path = path.substr(0, slash == 0 ? 1 : slash);
            visit(path);
        }
    };
    // Every look-up is hashed (the kept entries by text and by identity, and
    // below each folder the entries taken inside it), so that the list costs
    // its length times the depth of its folders, not its length squared.
    std::vector<Entry> entries;
    entries.reserve(paths.size());
    std::unordered_map<std::string, std::size_t> keptByText;
    std::unordered_map<Identity, std::size_t, IdentityHash> keptByIdentity;
    std::unordered_map<std::string, std::vector<std::size_t>> takenBelow;
    const auto drop = [&](std::size_t index) {
        Entry& entry = entries[index];
        entry.kept = false;
        keptByText.erase(entry.path);
        if (entry.identity)
            keptByIdentity.erase(*entry.identity);
    };
    for (const auto& path : paths) {
        Entry candidate{path, identity(path)};
        if (keptByText.count(candidate.path) || (candidate.identity && keptByIdentity.count(*candidate.identity)))
            continue;
        // Any kept root of the same device that holds it is enough; a root on
        // another device (the mount's parent) must not undo that.
        bool covered = false;
        forEachHolder(candidate.path, [&](std::string_view holder) {
            const auto found = keptByText.find(std::string(holder));
            if (found != keptByText.end() && sameKind(candidate, entries[found->second]))
                covered = true;
        });
        if (covered)
            continue;
        if (const auto below = takenBelow.find(candidate.path); below != takenBelow.end()) {
            for (const std::size_t index : below->second) {
                if (entries[index].kept && sameKind(candidate, entries[index]))
                    drop(index);
            }
        }
        const std::size_t index = entries.size();
        forEachHolder(candidate.path,
                      [&](std::string_view holder) { takenBelow[std::string(holder)].push_back(index); });
        keptByText.emplace(candidate.path, index);
        if (candidate.identity)
            keptByIdentity.emplace(*candidate.identity, index);
        entries.push_back(std::move(candidate));
    }
    std::vector<std::string> unique;
    unique.reserve(keptByText.size());
    for (auto& entry : entries) {
        if (entry.kept)
            unique.push_back(std::move(entry.path));
    }
    return unique;
}

}  // namespace tdl::model
