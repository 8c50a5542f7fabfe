/*
 * Finds the mount for a path by trimming the path's text and handing it to selectMount with the
 * stored list, and builds entries for such lists.
 */
#include "support/FixedMountTable.h"

namespace tdl::platform {

std::optional<MountEntry> FixedMountTable::mountForPath(const std::string& path) const
{
    std::string_view text = path;
    // "/mnt//" becomes "/mnt", while "/" keeps its only slash.
    while (text.size() > 1 && text.back() == '/')
        text.remove_suffix(1);
    return selectMount(m_entries, text);
}

MountEntry FixedMountTable::entry(std::string mountPoint, std::string fsType, std::uint32_t major, std::uint32_t minor)
{
    MountEntry e;
    e.deviceMajor = major;
    e.deviceMinor = minor;
    e.root.assign(1, '/');
    e.mountPoint = std::move(mountPoint);
    e.fsType = std::move(fsType);
    return e;
}

}  // namespace tdl::platform
