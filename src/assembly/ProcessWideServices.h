#pragma once

#include "filetree/access/AccessUserFolderLocalizable.h"
#include "platform/api/PlatformServices.h"

#include <string>

namespace tdl::assembly {

// What a process tells about itself for the objects it installs process-wide.
struct ProcessFacts {
    std::string appName;
    std::string appVersion;
    // The translations of the grant-access texts; empty: the English texts.
    filetree::AccessUserFolderLocalizable::Lookup accessTexts;
};

// Installs every object that code deep in the tree reaches without being
// handed it, all from `services` and `facts`, so no program can leave one
// out: the photo-date reader of the scanned tree (reading through
// services.fileContentReader), FileAttributeReader::system(),
// VolumeInfoReader::system(), SettingsStore::standard(), AppInfo::current()
// and the grant-access texts. The application, the benchmarks and the test
// programs of the whole model call it; once per process, at start, before any
// other thread runs (each object is a ProcessWide one, read without a lock).
void installProcessWideServices(const platform::PlatformServices& services, ProcessFacts facts);

}  // namespace tdl::assembly
