/*
 * Out-of-line part of the typed settings helpers: removing a key needs no value type, so no
 * template.
 */
#include "foundation/SettingsAccess.h"

namespace tdl::foundation {

bool SettingsAccess::removeSettingsStoreValue(const std::string& key)
{
    auto defaults = SettingsStore::standard();
    defaults->removeObject(key);
    return defaults->synchronize();
}

}  // namespace tdl::foundation
