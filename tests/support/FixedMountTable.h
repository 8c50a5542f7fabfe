#pragma once

#include "platform/api/MountTable.h"

#include <set>
#include <utility>

namespace tdl::platform {

// A mount table over a fixed list of mounts, decided by path text alone: the
// path is taken as given (only trailing slashes are dropped), nothing on disk
// is consulted. Serves tests and callers that hold a snapshot.
class FixedMountTable final : public MountTable {
public:
    FixedMountTable() = default;
    explicit FixedMountTable(std::vector<MountEntry> entries,
                             std::set<std::pair<std::uint32_t, std::uint32_t>> removableDevices = {})
        : m_entries(std::move(entries)), m_removableDevices(std::move(removableDevices))
    {}

    std::vector<MountEntry> mounts() const override { return m_entries; }
    std::optional<MountEntry> mountForPath(const std::string& path) const override;
    bool isRemovable(const MountEntry& mount) const override
    {
        return m_removableDevices.count({mount.deviceMajor, mount.deviceMinor}) != 0;
    }

    // A mount of `fsType` at `mountPoint` on device major:minor.
    static MountEntry entry(std::string mountPoint, std::string fsType, std::uint32_t major = 0,
                            std::uint32_t minor = 0);

private:
    std::vector<MountEntry> m_entries;
    std::set<std::pair<std::uint32_t, std::uint32_t>> m_removableDevices;
};

}  // namespace tdl::platform
