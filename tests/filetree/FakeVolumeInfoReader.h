/*
 * Answers volume queries from public fields that a test fills in beforehand, without touching the
 * system. A name or path that was not filled in gives an empty result: no value, an empty chain or
 * a default-constructed catalog entry. Tests use that to play a missing device or file.
 */
#pragma once

#include "platform/api/VolumeInfoReader.h"

#include <map>

namespace tdl::filetree::testing {

// A scripted VolumeInfoReader for TopLevelItem and VolumeItem.
class FakeVolumeInfoReader final : public platform::VolumeInfoReader {
public:
    std::vector<platform::MountedVolume> volumes;
    // The maps are searched by the exact string, so "/" and "" are different entries and a device
    // needs the same name here as in the call.
    std::map<std::string, platform::DiskDescription> disks;
    std::map<std::string, std::vector<platform::BlockDeviceNode>> chains;
    std::map<std::string, platform::BootInfo> boot;
    std::map<std::string, platform::ItemCatalogInfo> catalog;
    std::string machine;

    std::vector<platform::MountedVolume> mountedVolumes() const override { return volumes; }
    std::optional<platform::DiskDescription> diskDescription(const std::string& name) const override
    {
        auto it = disks.find(name);
        return it == disks.end() ? std::nullopt : std::optional(it->second);
    }
    std::vector<platform::BlockDeviceNode> blockDeviceChain(const std::string& name) const override
    {
        auto it = chains.find(name);
        return it == chains.end() ? std::vector<platform::BlockDeviceNode>{} : it->second;
    }
    std::optional<platform::BootInfo> bootInfo(const std::string& path) const override
    {
        auto it = boot.find(path);
        return it == boot.end() ? std::nullopt : std::optional(it->second);
    }
    platform::ItemCatalogInfo catalogInfo(const std::string& path) const override
    {
        auto it = catalog.find(path);
        // Returns a default entry and not an absent one, so a caller has to judge from the fields
        // whether the item was found.
        return it == catalog.end() ? platform::ItemCatalogInfo{} : it->second;
    }
    std::string machineName() const override { return machine; }
};

}  // namespace tdl::filetree::testing
