/*
 * Fills one PlatformServices value, pairing each slot with a Linux implementation or with an
 * object the caller hands in. The assignments are independent of each other except for the removal
 * file system, which needs the paths set just before it.
 */
#include "platform/linux/LinuxPlatformServices.h"

#include "platform/linux/LinuxBulkDirectoryRoot.h"
#include "platform/linux/LinuxFileAttributeReader.h"
#include "platform/linux/LinuxMountTable.h"
#include "platform/linux/LinuxRemovalFileSystem.h"
#include "platform/linux/LinuxSystemVersion.h"
#include "platform/linux/LinuxVolumeInfoReader.h"
#include "platform/linux/OpenSslMd5Hasher.h"
#include "platform/linux/PosixFileContentReader.h"
#include "platform/linux/PosixFolderAccessProbe.h"

namespace tdl::platform {

PlatformServices makeLinuxPlatformServices(std::shared_ptr<const TextService> text,
                                           std::shared_ptr<const MimeTypeService> mimeTypes,
                                           const UserFolders& userFolders,
                                           std::shared_ptr<foundation::SettingsStore> settingsStore)
{
    PlatformServices services;
    // The pointer parameters are taken by value and moved on, so they are empty afterwards; a null
    // one is passed on unchecked.
    services.text = std::move(text);
    services.mimeTypes = std::move(mimeTypes);
    services.openScanRoot = LinuxBulkDirectoryRoot::opener();
    services.fileContentReader = std::make_shared<const PosixFileContentReader>();
    services.md5 = std::make_shared<const OpenSslMd5HasherFactory>();
    // Default roots, the live /proc and /sys; as the table is read anew on each question, one
    // long-lived instance doesn't go stale.
    services.mountTable = std::make_shared<const LinuxMountTable>();
    services.folderAccessProbe = std::make_shared<const PosixFolderAccessProbe>();
    services.paths = std::make_shared<const PathsGenerator>(userFolders);
    // Must come after `paths` is set, as it is dereferenced here. The home Trash path is worked
    // out once and kept as a string.
    services.removalFileSystem = std::make_shared<LinuxRemovalFileSystem>(services.paths->buildTrashDirectory());
    services.systemVersion = std::make_shared<const SystemVersionFlags>(std::nullopt, LinuxSystemVersion::read());
    services.volumeInfo = makeLinuxVolumeInfoReader();
    services.fileAttributes = makeLinuxFileAttributeReader();
    services.settingsStore = std::move(settingsStore);
    return services;
}

}  // namespace tdl::platform
