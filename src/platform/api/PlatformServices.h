#pragma once

// The platform services of one process, made once at start-up by the
// platform's own code (makeLinuxPlatformServices) and handed down to the
// layers that need them: the model factory takes the whole bundle and gives
// each object the services it uses. Every member is set; each service is safe
// from any thread and lives as long as something holds it.

#include "foundation/SettingsStore.h"
#include "platform/api/BulkDirectoryRoot.h"
#include "platform/api/FileAttributeReader.h"
#include "platform/api/FileContentReader.h"
#include "platform/api/FolderAccessProbe.h"
#include "platform/api/Md5Hasher.h"
#include "platform/api/MimeTypeService.h"
#include "platform/api/MountTable.h"
#include "platform/api/PathsGenerator.h"
#include "platform/api/RemovalFileSystem.h"
#include "platform/api/SystemVersionFlags.h"
#include "platform/api/TextService.h"
#include "platform/api/VolumeInfoReader.h"

#include <memory>

namespace tdl::platform {

struct PlatformServices {
    // Unicode and locale work (name comparison, normalisation, formatting).
    std::shared_ptr<const TextService> text;
    // The shared MIME-info database: file kinds and their readable names.
    std::shared_ptr<const MimeTypeService> mimeTypes;
    // Opens a scan root for the bulk directory reader.
    BulkDirectoryRootOpener openScanRoot;
    // Bounded reads of regular files (duplicate digests) and MD5 contexts.
    std::shared_ptr<const FileContentReader> fileContentReader;
    std::shared_ptr<const Md5HasherFactory> md5;
    // The mounts, read afresh at each question.
    std::shared_ptr<const MountTable> mountTable;
    // Existence, access and identity of granted folders.
    std::shared_ptr<const FolderAccessProbe> folderAccessProbe;
    // The user's folders, worked out once.
    std::shared_ptr<const PathsGenerator> paths;
    // The running system's version.
    std::shared_ptr<const SystemVersionFlags> systemVersion;
    std::shared_ptr<const VolumeInfoReader> volumeInfo;
    std::shared_ptr<const FileAttributeReader> fileAttributes;
    // Moves scanned items to a Trash or deletes them; the Trashes' state.
    std::shared_ptr<RemovalFileSystem> removalFileSystem;
    // The settings store.
    std::shared_ptr<foundation::SettingsStore> settingsStore;
};

}  // namespace tdl::platform
