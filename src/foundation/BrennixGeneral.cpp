/*
 * Deletes a stored user default and synchronises straight away, through the same store object.
 */
#include "foundation/BrennixGeneral.h"

namespace tdl::foundation {

bool BrennixGeneral::removeUserDefaultsValue(const std::string& key)
{
    auto defaults = UserDefaults::standard();
    defaults->removeObject(key);
    return defaults->synchronize();
}

}  // namespace tdl::foundation
