/*
 * Both system() accessors return the process-wide reader of their own type, which
 * foundation::ProcessWide supplies, and build nothing themselves.
 */
#include "platform/api/PlatformServices.h"

#include "foundation/ProcessWide.h"

namespace tdl::platform {

const FileAttributeReader& FileAttributeReader::system()
{
    return foundation::ProcessWide<const FileAttributeReader>::get();
}

const VolumeInfoReader& VolumeInfoReader::system()
{
    return foundation::ProcessWide<const VolumeInfoReader>::get();
}

}  // namespace tdl::platform
