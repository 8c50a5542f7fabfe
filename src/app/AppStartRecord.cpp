#include "app/AppStartRecord.h"

namespace tdl::app {

void registerAppStart(foundation::UserDefaults& defaults, const std::string& build)
{
    foundation::PlistDictionary record;
    if (const auto stored = defaults.objectForKey("StartByBuild"))
        if (const auto* dictionary = std::get_if<foundation::PlistDictionary>(&stored->value))
            record = *dictionary;
    record[build] = foundation::PlistValue(true);
    defaults.setObject("StartByBuild", foundation::PlistValue(std::move(record)));
}

}  // namespace tdl::app
