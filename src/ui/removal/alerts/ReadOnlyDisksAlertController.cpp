/*
 * Sorts the given folders into two groups, those on read-only volumes and those on read-only NTFS
 * volumes, and words one alert from them. alertContent does the sorting and builds the text;
 * showAlertIfNeeded shows the result, or answers true straight away when there is none. The second
 * reads the answer by button index, so it relies on the order in which the first lists the
 * buttons.
 */
#include "ui/removal/alerts/ReadOnlyDisksAlertController.h"

#include <map>
#include <set>

namespace tdl::ui {

namespace {

using Weight = removal::RemoveErrorType::Weight;

// Folder paths by the volume they lie on, for one call.
class Cacher {
public:
    // The folders are kept in a set, so the same folder given twice counts once.
    void add(const std::string& folder, const std::string& volume) { m_paths[volume].insert(folder); }
    std::size_t pathsCount() const
    {
        std::size_t count = 0;
        for (const auto& [volume, folders] : m_paths)
            count += folders.size();
        return count;
    }
    std::size_t volumesCount() const { return m_paths.size(); }
    bool empty() const { return m_paths.empty(); }
    std::optional<std::string> firstPath() const
    {
        if (m_paths.empty() || m_paths.begin()->second.empty())
            return std::nullopt;
        // Map and set are both sorted, so this is the first path in string order, not the first
        // one passed in.
        return *m_paths.begin()->second.begin();
    }
    // The same volumes with the same number of folders on each.
    bool isEqual(const Cacher& other) const
    {
        if (m_paths.size() != other.m_paths.size())
            return false;
        // The sizes match by now, so if each of the other's volumes is found here, none is left
        // over on this side.
        for (const auto& [volume, folders] : other.m_paths) {
            const auto found = m_paths.find(volume);
            if (found == m_paths.end() || found->second.size() != folders.size())
                return false;
        }
        return true;
    }

private:
    std::map<std::string, std::set<std::string>> m_paths;
};

}  // namespace

std::optional<platform::AlertContent> ReadOnlyDisksAlertController::alertContent(
    const std::vector<std::string>& folderPaths, const removal::RemoveErrorInfoServices& services)
{
    Cacher readOnly;
    Cacher ntfs;
    for (const auto& path : folderPaths) {
        // A folder whose facts cannot be read records no reason: it counts as writable.
        const removal::RemoveErrorInfo info(path, true, true, services);
        if (const auto reason = info.errorTypeFor(Weight::ReadOnlyNTFSDisk))
            ntfs.add(path, reason->path);
        // Not an else: a folder may stand in both groups, and the NTFS wording depends on that.
        if (const auto reason = info.errorTypeFor(Weight::ReadOnlyDisk))
            readOnly.add(path, reason->path);
    }
    if (readOnly.empty() && ntfs.empty())
        return std::nullopt;

    // Say two folders lie on one NTFS volume and both groups hold them: the message reads "The
    // selected folders are located on an NTFS volume with Read Only access". A third folder on a
    // read-only volume of another kind makes the groups differ, and NTFS is not mentioned.
    const bool ntfsWording = readOnly.isEqual(ntfs);
    const std::size_t count = readOnly.pathsCount();
    const std::size_t volumes = readOnly.volumesCount();
    platform::AlertContent alert;
    alert.messageText = std::string("The selected ") + (count < 2 ? "folder is" : "folders are") +
        (ntfsWording ? " located on an NTFS " : " located on a ") + (volumes < 2 ? "volume" : "volumes") +
        " with Read Only access";
    const auto first = readOnly.firstPath();
    if (count < 2 && first)
        alert.informativeText =
            "The selected folder \"" + *first + "\" is Read Only.\nYou can find files but cannot remove them.";
    else
        alert.informativeText = "The selected folders are Read Only.\nYou can find files but cannot remove them.";
    alert.buttons = {kAddButtonTitle, kCancelButtonTitle};
    return alert;
}

void ReadOnlyDisksAlertController::showAlertIfNeeded(const std::vector<std::string>& folderPaths,
                                                     platform::WindowRef window,
                                                     const removal::RemoveErrorInfoServices& services,
                                                     platform::AlertPresenter& alerts,
                                                     std::function<void(bool)> completion)
{
    auto alert = alertContent(folderPaths, services);
    if (!alert) {
        completion(true);
        return;
    }
    // Index 0 is the add button; any other index counts as a refusal.
    alerts.beginSheet(window, std::move(*alert),
                      [completion = std::move(completion)](int buttonIndex) { completion(buttonIndex == 0); });
}

}  // namespace tdl::ui
