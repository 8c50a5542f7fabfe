/*
 * Copies the stored dictionary, sets this build's entry and writes the whole dictionary back, so
 * starting the same build again leaves the record as it was.
 */
#include "app/AppStartRecord.h"

namespace tdl::app {

void registerAppStart(foundation::SettingsStore& defaults, const std::string& build)
{
    foundation::StoredDictionary record;
    if (const auto stored = defaults.objectForKey("StartByBuild"))
        if (const auto* dictionary = std::get_if<foundation::StoredDictionary>(&stored->value))
            record = *dictionary;
    record[build] = foundation::StoredValue(true);
    defaults.setObject("StartByBuild", foundation::StoredValue(std::move(record)));
}

}  // namespace tdl::app
