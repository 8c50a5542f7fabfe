/*
 * Fills the process-wide slots from one services bundle and one facts record, so code that asks a
 * slot for its object finds it without a parameter.
 */
#include "assembly/ProcessWideServices.h"

#include "categories/photos/PhotoDateReaderImpl.h"
#include "filetree/tree/PhotoDateReader.h"
#include "foundation/AppInfo.h"
#include "foundation/ProcessWide.h"

namespace tdl::assembly {

// The services are shared, so each slot keeps its object alive after the caller's bundle is gone;
// the facts come by value because their lookup is moved out.
void installProcessWideServices(const platform::PlatformServices& services, ProcessFacts facts)
{
    foundation::ProcessWide<const platform::FileAttributeReader>::install(services.fileAttributes);
    foundation::ProcessWide<const platform::VolumeInfoReader>::install(services.volumeInfo);
    foundation::SettingsStore::setStandard(services.settingsStore);
    // The scanned tree reads each photo's date through it, once per photo.
    filetree::PhotoDateReader::install(
        std::make_shared<const categories::PhotoDateReaderImpl>(services.fileContentReader));
    // The single version text fills both version keys, so the short version and the build version
    // read the same.
    foundation::AppInfo::setCurrent(std::make_shared<const foundation::AppInfo>(foundation::StoredDictionary{
        {"CFBundleName", foundation::StoredValue(facts.appName)},
        {"CFBundleShortVersionString", foundation::StoredValue(facts.appVersion)},
        {"CFBundleVersion", foundation::StoredValue(facts.appVersion)},
    }));
    filetree::AccessUserFolderLocalizable::setLookup(std::move(facts.accessTexts));
}

}  // namespace tdl::assembly
