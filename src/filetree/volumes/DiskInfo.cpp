/*
 * Turns what a VolumeInfoReader reports into the answers a volume object needs: media class,
 * catalog dates, and boot and mount state. It keeps no state of its own, and extra results go
 * through optional output pointers, so a caller passes null for what it does not want.
 */
#include "filetree/volumes/DiskInfo.h"

namespace tdl::filetree {

bool DiskInfo::IsWholeMedia(const platform::BlockDeviceNode& node, std::int32_t* mediaClass)
{
    // An unset whole flag counts as not whole, and mediaClass then keeps its value.
    if (!node.isMedia || !node.whole || !*node.whole)
        return false;
    if (mediaClass)
        *mediaClass = node.isOpticalCd ? 1 : node.isOpticalDvd ? 2 : 0;
    return true;
}

std::int32_t DiskInfo::FindWholeMedia(const std::vector<platform::BlockDeviceNode>& chain)
{
    std::int32_t mediaClass = 0;
    // With a partition followed by its whole DVD medium, the first is passed over and the second
    // gives 2.
    for (const auto& node : chain) {
        if (IsWholeMedia(node, &mediaClass) || mediaClass != 0)
            break;
    }
    return mediaClass;
}

std::int32_t DiskInfo::GetVolumeInfoMediaClass(const std::string& bsdName, const platform::VolumeInfoReader& reader)
{
    return FindWholeMedia(reader.blockDeviceChain(bsdName));
}

void DiskInfo::getDatesforItem(const std::string& path, std::optional<Date>* createTime, std::optional<Date>* modTime,
                               std::optional<Date>* accessTime, std::int64_t* valence,
                               const platform::VolumeInfoReader& reader)
{
    platform::ItemCatalogInfo info = reader.catalogInfo(path);
    if (createTime)
        *createTime = info.creationDate;
    if (modTime)
        *modTime = info.modificationDate;
    if (accessTime)
        *accessTime = info.accessDate;
    if (valence)
        *valence = info.valence;
}

bool DiskInfo::isBootable(const std::string& path, bool* ejectable, bool* automounted,
                          const platform::VolumeInfoReader& reader)
{
    // The outputs stay untouched on failure, so callers set them beforehand.
    if (path.empty())
        return false;
    auto info = reader.bootInfo(path);
    if (!info)
        return false;
    if (ejectable)
        *ejectable = info->ejectable;
    if (automounted)
        *automounted = info->automounted;
    return info->bootable;
}

}  // namespace tdl::filetree
