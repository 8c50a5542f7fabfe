#pragma once

#include "foundation/SettingsStore.h"
#include "platform/api/PlatformServices.h"
#include "platform/api/TextService.h"
#include "platform/api/UserFolders.h"

#include <memory>

namespace tdl::platform {

// The Linux platform services: the bulk directory reader on getdents64, the
// POSIX file reader, OpenSSL MD5, the mount table of /proc/self/mountinfo, the
// POSIX folder probe, statx attributes and the volume reader, the user's
// folders (read once, from `userFolders`) and the system version. The text
// service and the user folders come from the caller (the Qt ones in the
// application and the benchmarks), so this library needs no Qt; so does the
// settings store (the settings file in the application, memory elsewhere).
PlatformServices makeLinuxPlatformServices(std::shared_ptr<const TextService> text,
                                           std::shared_ptr<const MimeTypeService> mimeTypes,
                                           const UserFolders& userFolders,
                                           std::shared_ptr<foundation::SettingsStore> settingsStore);

}  // namespace tdl::platform
