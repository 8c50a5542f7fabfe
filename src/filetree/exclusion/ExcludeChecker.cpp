/*
 * Collects the default exclusions for a user and answers whether a path or name is to be left out.
 * The environment supplies folders and mount roots, and filling the checker turns them into exact
 * paths plus folder prefixes ending in a slash. The prefixes must be sorted after the last folder
 * is added, because path queries take the first match as the deciding one. The same exact paths
 * and extensions are also handed to the exclusion tree, where the scan's name test runs on its own
 * copy.
 */
#include "filetree/exclusion/ExcludeChecker.h"

#include "filetree/exclusion/ExcludeTreeFactory.h"
#include "filetree/tree/FileSystemItem.h"
#include "foundation/AsciiText.h"
#include "foundation/PathText.h"
#include "platform/api/PathsGenerator.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>

namespace tdl::filetree {

namespace {

// Path-component appending: "/" + "a" is "/a", "/x" + "a" is "/x/a".
std::string join(const std::string& folder, std::string_view name)
{
    // An empty folder gives the bare name, so the result is then a relative path. Fill avoids this
    // for the home folder by testing it for emptiness first.
    if (folder.empty())
        return std::string(name);
    return folder.back() == '/' ? folder + std::string(name) : folder + "/" + std::string(name);
}

}  // namespace

// ---- defaults

std::vector<std::string> ExclusionDefaults::createDefaultExcludeExtensionsArray()
{
    // Entries carry their leading dot here; fill strips it and lower-cases the rest, so ".dylib"
    // is stored as "dylib".
    return {".framework", ".build", ".plist",        ".def",           ".info",        ".lib",
            ".dylib",     ".lproj", ".entitlements", ".photoslibrary", ".photolibrary"};
}

std::vector<std::string> ExclusionDefaults::createDefaultExcludeFilesArray(const std::string& homeDirectory)
{
    // These are added as exact paths without a prefix, so isPathExcluded matches the library
    // itself but does not match an item inside it through these entries.
    return {join(homeDirectory, "Pictures/Photo Booth Library"),
            join(homeDirectory, "Pictures/Photos Library.photoslibrary"),
            join(homeDirectory, "Pictures/iPhoto Library.photolibrary"),
            join(homeDirectory, "Movies/iMovie Library.imovielibrary"),
            join(homeDirectory, "Movies/iMovie Theater.theater")};
}

std::vector<std::string> ExclusionDefaults::createDefaultExcludeFoldersArray(const std::string& homeDirectory)
{
    return {"/System", "/Library", join(homeDirectory, "Library")};
}

const std::vector<std::string>& ExclusionDefaults::volumeSystemFolderNames()
{
    // The third name really ends with a question mark.
    static const std::vector<std::string> names{".DocumentRevisions-V100",
                                                ".fseventsd",
                                                ".HFS+ Private Directory Data?",
                                                ".IABootFiles",
                                                ".PKInstallSandboxManager",
                                                ".PKInstallSandboxManager-SystemSoftware",
                                                ".Spotlight-V100",
                                                ".TemporaryItems",
                                                ".Trashes",
                                                ".vol",
                                                "bin",
                                                "cores",
                                                "Library",
                                                "dev",
                                                "etc",
                                                "home",
                                                "net",
                                                "Network",
                                                "opt",
                                                "private",
                                                "sbin",
                                                "System",
                                                "tmp",
                                                "usr",
                                                "var",
                                                "Volumes"};
    return names;
}

const std::vector<std::string>& ExclusionDefaults::volumeSystemFileNames()
{
    static const std::vector<std::string> names{
        ".file",       ".hotfiles.btree",          ".IAProductInfo", ".OSInstallMessages", ".OSInstallerMessages",
        "mach_kernel", "installer.failurerequests"};
    return names;
}

ExcludeCheckerEnvironment ExcludeCheckerEnvironment::forUser(const platform::PathsGenerator& paths,
                                                             std::shared_ptr<const platform::TextService> textService)
{
    ExcludeCheckerEnvironment env;
    env.homeDirectory = paths.getHomeDirectory();
    env.userLibraryDirectory = paths.buildUserLibraryDirectory();
    env.itunesMediaDirectory = paths.buildItunesMediaDirectory();
    env.itunesRootDirectory = paths.buildItunesRootDirectory();
    env.musicMusicDirectory = paths.buildMusicMusicDirectory();
    env.trashDirectory = paths.buildTrashDirectory();
    env.textService = std::move(textService);
    const std::string& user = paths.userName();
    // With an empty name the first root would become "/media/" itself, and the folders in it would
    // be taken for mounted volumes.
    if (!user.empty()) {
        env.volumeMountRoots.push_back("/media/" + user);
        env.volumeMountRoots.push_back("/run/media/" + user);
    }
    env.volumeMountRoots.push_back("/mnt");
    env.listFolder = &ExcludeCheckerEnvironment::listFolderOnDisk;
    return env;
}

std::vector<std::string> ExcludeCheckerEnvironment::listFolderOnDisk(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    // The error code overloads keep a missing or unreadable mount root from throwing: the loop
    // does not start and the list stays empty. An error part way through ends the loop and keeps
    // the names read so far.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().string());
    return names;
}

// ---- the checker

std::shared_ptr<ExcludeChecker> ExcludeChecker::create(bool forScan, const ExcludeCheckerEnvironment& environment)
{
    auto checker = std::make_shared<ExcludeChecker>();
    checker->fill(forScan, environment);
    return checker;
}

void ExcludeChecker::fill(bool forScan, const ExcludeCheckerEnvironment& env)
{
    m_textService = env.textService;
    m_scanInHiddenFolders = ExclusionDefaults::scanInHiddenFolders();
    // The length test drops an empty entry, on which substr(1) would throw, and a lone dot, which
    // would leave an empty extension that matches names ending in a dot.
    for (const auto& entry : ExclusionDefaults::createDefaultExcludeExtensionsArray())
        if (entry.size() >= 2)
            m_excludeExtensions.insert(foundation::lowerAscii(std::string_view(entry).substr(1)));
    // Without a home folder the default lists would contain relative paths such as "Library", so
    // only the two absolute system folders are added.
    if (!env.homeDirectory.empty()) {
        addToExcludeFiles(ExclusionDefaults::createDefaultExcludeFilesArray(env.homeDirectory));
        for (const auto& folder : ExclusionDefaults::createDefaultExcludeFoldersArray(env.homeDirectory))
            addToExcludeFolder(folder);
    } else {
        addToExcludeFolder("/System");
        addToExcludeFolder("/Library");
    }
    // Any of these folders may be an empty string, which addToExcludeFolder ignores; only the
    // optional one has to be tested before it is dereferenced.
    if (forScan) {
        addToExcludeFolder(env.userLibraryDirectory);
        if (env.itunesMediaDirectory)
            addToExcludeFolder(*env.itunesMediaDirectory);
        addToExcludeFolder(env.itunesRootDirectory);
        addToExcludeFolder(env.musicMusicDirectory);
        addToExcludeFolder(env.trashDirectory);
        addExcludedItemsForVolumePath("/");
        // Calling an empty std::function throws, so an environment without a lister simply adds no
        // mounted volumes.
        if (env.listFolder) {
            for (const auto& root : env.volumeMountRoots)
                for (const auto& name : env.listFolder(root))
                    addExcludedItemsForVolumePath(join(root, name));
        }
    }
    prepareForUse();
}

// Works on the top level of one volume: "/mnt/usb" excludes "/mnt/usb/System" but not
// "/mnt/usb/work/System". It appends prefixes without sorting them, so a caller outside fill must
// run prepareForUse afterwards.
void ExcludeChecker::addExcludedItemsForVolumePath(const std::string& volumePath)
{
    if (ExclusionDefaults::excludeTimeMachineBackups())
        addToExcludeFolder(join(volumePath, platform::PathsGenerator::backupsFolderName()));
    if (ExclusionDefaults::skipVolumeSystemFolders()) {
        for (const auto& name : ExclusionDefaults::volumeSystemFolderNames())
            addToExcludeFolder(join(volumePath, name));
        for (const auto& name : ExclusionDefaults::volumeSystemFileNames())
            addToExcludeFile(join(volumePath, name));
    }
    // The kernel's pseudo file systems: a scan of "/" must never enter them.
    if (volumePath == "/")
        for (const char* name : {"proc", "sys", "run"})
            addToExcludeFolder(join(volumePath, name));
}

void ExcludeChecker::addToExcludeFile(const std::string& path)
{
    if (path.empty())
        return;  // an absent path
    m_excludePaths.insert(path);
}

void ExcludeChecker::addToExcludeFiles(const std::vector<std::string>& paths)
{
    for (const auto& p : paths)
        addToExcludeFile(p);
}

// Records the folder twice over: its exact path for the folder itself, and its prefix for
// everything below it. The slash at the end of the prefix makes "/Library" cover "/Library/Fonts"
// but not "/Library2".
void ExcludeChecker::addToExcludeFolder(const std::string& path)
{
    if (path.empty())
        return;
    m_excludePaths.insert(path);
    std::string prefix = buildPathPrefixForFolderPath(path);
    m_excludePathPrefixes.insert(prefix);
    // The move must come after the set has taken its copy. Unlike the set, the vector keeps
    // duplicates: a scan adds "/Library" both as a default and as a system name of "/". That costs
    // a comparison but does not change an answer.
    m_pathPrefixes.push_back(std::move(prefix));
}

void ExcludeChecker::addToIncludeFolder(const std::string& path)
{
    if (path.empty())
        return;
    m_includePaths.insert(path);
    std::string prefix = buildPathPrefixForFolderPath(path);
    m_includePathPrefixes.insert(prefix);
    m_pathPrefixes.push_back(std::move(prefix));
}

// An empty path would become "/", a prefix of every absolute path, which is why both callers
// return early on one.
std::string ExcludeChecker::buildPathPrefixForFolderPath(const std::string& path)
{
    return !path.empty() && path.back() == '/' ? path : path + "/";
}

void ExcludeChecker::addIncludedFolderPaths(const std::vector<std::string>& paths)
{
    for (const auto& p : paths)
        addToIncludeFolder(p);
    // The new prefixes were appended at the end; until they are sorted in, a shorter excluded
    // parent could be met first and hide the include.
    prepareForUse();
}

void ExcludeChecker::prepareForUse()
{
    // Longest first puts the most deeply nested folder ahead of its parents. Two different
    // prefixes of equal length cannot both match one path, so their relative order does not
    // matter.
    std::stable_sort(m_pathPrefixes.begin(), m_pathPrefixes.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

namespace {

// Whether `name`'s extension (the text after its last dot, any case) is in
// `extensions`. Called for every entry of a scan, so it allocates nothing.
bool hasExtensionIn(std::string_view name, const std::set<std::string, std::less<>>& extensions)
{
    // A hidden name whose only dot leads it (".build", ".plist") is not judged
    // by extension: the lists name suffixes of bundles and build products, and
    // a hidden file or folder of such a name is neither.
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return false;
    const std::string_view extension = name.substr(dot + 1);
    std::array<char, 32> lowered;
    // The fixed buffer holds 32 characters; a longer extension takes the allocating route instead
    // of overrunning it.
    if (extension.size() > lowered.size())  // rare: no list has one so long
        return extensions.count(foundation::lowerAscii(extension)) > 0;
    for (std::size_t i = 0; i < extension.size(); ++i)
        lowered[i] = foundation::lowerAsciiChar(extension[i]);
    // The set's transparent comparison accepts a string_view, so the lookup needs no temporary
    // string.
    return extensions.find(std::string_view(lowered.data(), extension.size())) != extensions.end();
}

}  // namespace

bool ExcludeChecker::checkWhetherNameExcludedByExtension(std::string_view name) const
{
    return hasExtensionIn(name, m_excludeExtensions);
}

// Exact entries are decided first, with an include beating an exclude of the same path. Otherwise
// the longest matching prefix decides. With "/Users/a/Library" excluded and
// "/Users/a/Library/Mail" included, "/Users/a/Library/Mail/x" meets the 22-character include
// prefix before the 17-character exclude prefix and is kept, while "/Users/a/Library/y" matches
// only the latter and is excluded.
bool ExcludeChecker::isPathExcluded(const std::string& path) const
{
    if (path.empty())
        return false;
    if (m_includePaths.count(path))
        return false;
    if (m_excludePaths.count(path))
        return true;
    for (const auto& prefix : m_pathPrefixes) {
        // A path shorter than the prefix compares unequal, so no separate length check is needed.
        if (path.compare(0, prefix.size(), prefix) != 0)
            continue;
        // A folder that was both included and excluded has its prefix in both sets; asking the
        // include set first lets the include win.
        if (m_includePathPrefixes.count(prefix))
            return false;
        if (m_excludePathPrefixes.count(prefix))
            return true;
    }
    return false;
}

bool ExcludeChecker::isFileItemExcluded(const FileSystemItem* item) const
{
    if (!item)
        return true;
    // An include only settles the path half of this test; an item in an included folder is still
    // excluded when its extension is listed.
    return isPathExcluded(item->path()) || checkWhetherNameExcludedByExtension(item->name());
}

std::shared_ptr<ExcludeTreeCheckerByRootNode> ExcludeChecker::buildTreeChecker()
{
    // The name test runs for every entry on every worker: it keeps its own
    // copy of the (small) extension list rather than reaching this checker.
    auto extensions = std::make_shared<const std::set<std::string, std::less<>>>(m_excludeExtensions);
    // The name test handed over has the opposite sense to hasExtensionIn: it returns true for a
    // name to keep, such as "a.txt", and false for "a.framework".
    return ExcludeTreeFactory::generateWithCreation(
        [this](ExcludeTreeFactory& factory) {
            for (const auto& p : m_excludePaths)
                factory.excludeURL(p);
            for (const auto& p : m_includePaths)
                factory.includeURL(p);  // last: an include wins
        },
        [extensions](std::string_view name) { return !hasExtensionIn(name, *extensions); }, m_textService);
}

bool SizeCalculationSkipManager::shouldTakeIntoAccountFileWithName(std::string_view name)
{
    // substr stops at the end of a shorter name, so a one-character or empty name is safe to test
    // here. The exact names below are compared with case, so "thumbs.db" is still counted.
    if (name.substr(0, 2) == "._")
        return false;
    return !(name == ".DS_Store" || name == "Thumbs.db" || name == ".localized" || name == ".Thumbnails");
}

}  // namespace tdl::filetree
