#include "platform/api/PlatformServices.h"

#include "foundation/ProcessWide.h"

namespace tdl::platform {

void installProcessWideServices(const PlatformServices& services)
{
    foundation::ProcessWide<const FileAttributeReader>::install(services.fileAttributes);
    foundation::ProcessWide<const VolumeInfoReader>::install(services.volumeInfo);
    foundation::SettingsStore::setStandard(services.settingsStore);
}

const FileAttributeReader& FileAttributeReader::system()
{
    return foundation::ProcessWide<const FileAttributeReader>::get();
}

const VolumeInfoReader& VolumeInfoReader::system()
{
    return foundation::ProcessWide<const VolumeInfoReader>::get();
}

}  // namespace tdl::platform
