/*
 * Picks the files of one group to select by their copy names, and tells whether a path lies in a
 * folder that forces or forbids selection. A separation first rebuilds the folder lists and trims
 * the name cache, then gives this object to a separator, which can ask it for name ranks. Folder
 * choices compare the lengths of the matching folders.
 */
#include "autoselection/engine/AutoSelectManager.h"

#include "autoselection/names/AutoSelectGroupSeparator.h"
#include "autoselection/names/AutoSelectName.h"
#include "foundation/PathText.h"

#include <algorithm>

namespace tdl::autoselection {

using foundation::appendingPathComponent;

AutoSelectManager::AutoSelectManager(std::shared_ptr<const platform::PathsGenerator> paths,
                                     std::shared_ptr<const platform::TextService> text)
    : m_paths(std::move(paths)), m_text(std::move(text))
{
    prepareForStartByLoadingLatestUserSettings();
}

// Defined here because the cache owns AutoSelectName objects, and the header only declares that
// type; deleting them needs the full definition.
AutoSelectManager::~AutoSelectManager() = default;

void AutoSelectManager::prepareForStartByLoadingLatestUserSettings()
{
    const std::string& home = m_paths->getHomeDirectory();
    m_alwaysSelectPaths = {m_paths->buildUserDownloadsDirectory()};
    m_neverSelectPaths = {appendingPathComponent(home, "Movies/iMovie Events"),
                          appendingPathComponent(home, "Movies/iMovie Projects"), m_paths->buildItunesRootDirectory()};
}

std::int64_t AutoSelectManager::getMaxPrefixLenOfPath(std::string_view path, const std::vector<std::string>& prefixes,
                                                      std::int64_t bound)
{
    for (const std::string& prefix : prefixes) {
        const auto length = static_cast<std::int64_t>(prefix.size());
        // Ends the whole walk: in a list ordered longest first, no later entry could exceed the
        // bound either.
        if (length <= bound)
            return -1;
        // On a component boundary only: "/home/ann/Downloads Archive/x" is not
        // inside "/home/ann/Downloads".
        if (foundation::isFolderParent(prefix, path))
            return length;
    }
    return -1;
}

void AutoSelectManager::preparePathsArrayToUse(std::vector<std::string>& paths)
{
    // Runs backwards: erase returns the entry after the removed one, already handled, and the next
    // decrement steps to the one before it.
    for (auto it = paths.end(); it != paths.begin();) {
        --it;
        if (it->size() < 2)
            it = paths.erase(it);
        else if (it->back() != '/')
            it->push_back('/');
    }
    // For example, "/", "/a/b", "/a/bcd" becomes "/a/bcd/", "/a/b/"; entries of equal length keep
    // their order.
    std::stable_sort(paths.begin(), paths.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

AutoSelectChoice AutoSelectManager::getChoiceUsingUserAutoSelectPathsForPath(std::string_view path) const
{
    const std::int64_t always = getMaxPrefixLenOfPath(path, m_alwaysSelectPaths, -1);
    // The always length is the bound, so a never folder must be longer to count. With
    // "/home/ann/Downloads" matching, always is 19; no never folder contains the path, so never is
    // -1 and the file is always selected.
    const std::int64_t never = getMaxPrefixLenOfPath(path, m_neverSelectPaths, always);
    if (always < 1 && never < 1)
        return AutoSelectChoice::noPreference;
    return always > never ? AutoSelectChoice::alwaysSelect : AutoSelectChoice::neverSelect;
}

AutoselectableItems AutoSelectManager::getDuplicateItemsForAutoSelectFromItems(const AutoselectableItems& items)
{
    prepareForStartByLoadingLatestUserSettings();
    // Emptied before the separator exists, because autoSelectNameFor returns references into the
    // cache. One separation may still grow it past the limit.
    if (m_names.size() > kMaxCachedNames)
        m_names.clear();
    AutoSelectGroupSeparator separator(items);
    separator.separateItemsUsingManager(*this);
    return separator.getItemsForSelect().value_or(AutoselectableItems{});
}

// Each rank sits in its own heap object, so adding names and rehashing the map leave earlier
// references valid.
const AutoSelectName& AutoSelectManager::autoSelectNameFor(const filetree::FileSystemItem& node) const
{
    const std::string& key = node.getAutoSelectData();
    auto found = m_names.find(key);
    if (found == m_names.end())
        found = m_names
                    .emplace(key,
                             std::make_unique<const AutoSelectName>(
                                 AutoSelectName::buildAutoSelectNameForName(key, *m_text)))
                    .first;
    return *found->second;
}

}  // namespace tdl::autoselection
