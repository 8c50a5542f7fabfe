/*
 * Each scan folder is tested in a fixed order: existence, then whether its content can be listed,
 * then the volume it lies on. A listable folder can still hide an unreadable protected folder, so
 * that case looks further down, while an unlistable one is recorded as it stands. The results are
 * sets, so a folder passed twice is reported once.
 */
#include "filetree/access/FoldersAccessValidator.h"

#include "foundation/PathText.h"

#include <array>
#include <cstdlib>

namespace tdl::filetree {

namespace {

// Scan folders arrive with links resolved; the home folder is put in the same
// spelling so that its protected folders can be found inside them.
std::string resolvedHome(const std::string& home)
{
    char* resolved = ::realpath(home.c_str(), nullptr);
    // With a null buffer realpath allocates the result itself, hence the free below. When it
    // fails, for example because the folder is missing, the given spelling is used.
    if (!resolved)
        return home;
    std::string result(resolved);
    std::free(resolved);
    return result;
}

}  // namespace

FoldersAccessValidator::FoldersAccessValidator(std::shared_ptr<const FileSystemAccessController> accessController,
                                               std::shared_ptr<const platform::PathsGenerator> paths)
    : m_accessController(std::move(accessController)), m_paths(std::move(paths))
{}

FoldersAccessValidationResult FoldersAccessValidator::validate(const std::vector<std::string>& paths) const
{
    const auto home = resolvedHome(m_paths->getHomeDirectory());
    const std::array<std::string, 3> protectedPaths = {
        foundation::appendingPathComponent(home, "Downloads"),
        foundation::appendingPathComponent(home, "Desktop"),
        foundation::appendingPathComponent(home, "Documents"),
    };
    const auto& access = *m_accessController;
    FoldersAccessValidationResult result;
    for (const auto& path : paths) {
        if (!access.fileExistsAt(path)) {
            result.notExists.insert(path);
            continue;
        }
        if (access.isContentAccessibleOf(path)) {
            // Protected folders exist on the system volume only.
            if (!m_paths->isSystemVolume(path))
                continue;
            for (const auto& protectedPath : protectedPaths) {
                if (foundation::isInFolder(protectedPath, path) && !access.isContentAccessibleOf(protectedPath))
                    result.inaccessibleSystemRestricted.insert(protectedPath);
            }
            continue;
        }
        // A remote folder goes into both sets, since inaccessiblePaths gets every unlistable
        // folder whatever its volume.
        if (access.isFromRemoteVolume(path))
            result.inaccessibleFromRemoteVolumes.insert(path);
        result.inaccessiblePaths.insert(path);
    }
    return result;
}

}  // namespace tdl::filetree
