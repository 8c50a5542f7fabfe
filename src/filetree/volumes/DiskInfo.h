#pragma once

// Disk, media and catalog facts of a mounted volume (VolumeItem).
// Linux sources: sysfs block devices for the media chain, the mount table for
// boot and removable state, statx for the catalog dates.

#include "platform/api/VolumeInfoReader.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tdl::filetree {

class DiskInfo {
public:
    using Date = std::chrono::system_clock::time_point;

    // Media classes: 0 other or unknown, 1 CD, 2 DVD.
    static bool IsWholeMedia(const platform::BlockDeviceNode& node, std::int32_t* mediaClass);
    // The first whole medium of the chain (the device, then its parents).
    static std::int32_t FindWholeMedia(const std::vector<platform::BlockDeviceNode>& chain);
    static std::int32_t GetVolumeInfoMediaClass(
        const std::string& bsdName, const platform::VolumeInfoReader& reader = platform::VolumeInfoReader::system());
    // Writes through the outputs that are given; an unreadable item gives
    // empty dates and a valence of 0 (never undefined values).
    static void getDatesforItem(const std::string& path, std::optional<Date>* createTime, std::optional<Date>* modTime,
                                std::optional<Date>* accessTime, std::int64_t* valence,
                                const platform::VolumeInfoReader& reader = platform::VolumeInfoReader::system());
    static bool isBootable(const std::string& path, bool* ejectable, bool* automounted,
                           const platform::VolumeInfoReader& reader = platform::VolumeInfoReader::system());
};

}  // namespace tdl::filetree
