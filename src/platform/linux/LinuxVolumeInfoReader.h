#pragma once

#include "platform/api/VolumeInfoReader.h"

#include <memory>

namespace tdl::platform {

// The mounted volumes, disks and block devices of the running system, from
// the mount table and /sys. Stateless; safe from any thread.
std::shared_ptr<const VolumeInfoReader> makeLinuxVolumeInfoReader();

}  // namespace tdl::platform
