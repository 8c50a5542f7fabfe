#include "removal/trash/TrashManager.h"

#include <unordered_map>

namespace tdl::removal {

namespace {

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool TrashManager::hasUsableTrash(const std::string& path) const
{
    return m_fileSystem.trashFor(path, true).state == platform::TrashState::usable;
}

std::string TrashManager::volumeRoot(const std::string& path) const
{
    const auto facts = m_fileSystem.volumeFacts(path);
    return facts && !facts->topDirectory.empty() ? facts->topDirectory : "/";
}

std::set<std::string> TrashManager::rootsWithoutTrash(const std::vector<std::string>& paths) const
{
    std::set<std::string> roots;
    for (const auto& root : prepareTrashes(paths).rootsWithoutTrash)
        roots.insert(root.first);
    return roots;
}

TrashManager::Preparation TrashManager::prepareTrashes(const std::vector<std::string>& paths) const
{
    Preparation preparation;
    // Items of one folder share a Trash: one look per folder.
    std::unordered_map<std::string, platform::TrashLookup> byFolder;
    for (const auto& path : paths) {
        const std::string folder = folderOf(path);
        auto it = byFolder.find(folder);
        if (it == byFolder.end())
            it = byFolder.emplace(folder, m_fileSystem.trashFor(path, true)).first;
        const auto& lookup = it->second;
        // An item that is no longer there has no Trash to ask about: its
        // removal fails as gone, and is never turned into a deletion.
        if (lookup.state == platform::TrashState::usable || !m_fileSystem.entryExists(path))
            continue;
        preparation.pathsWithoutTrash.push_back(path);
        preparation.rootsWithoutTrash.emplace(lookup.topDirectory.empty() ? volumeRoot(path) : lookup.topDirectory,
                                              lookup.state);
    }
    return preparation;
}

}  // namespace tdl::removal
