/*
 * Tags same-name file rows with their duplicates group, so copies can be matched from the row
 * alone.
 */
#include "displaylists/proxies/SameNamesDisplayListModelProxy.h"

#include "categories/samenames/SameNamesFileItem.h"

namespace tdl::displaylists {

void SameNamesDisplayListModelProxy::describeRow(const Item& item, DisplayRow& row) const
{
    if (const auto* file = dynamic_cast<const categories::SameNamesFileItem*>(&item)) {
        // Files sharing one group object get equal values.
        if (const auto& group = file->duplicateGroup())
            row.duplicateGroup = reinterpret_cast<std::uintptr_t>(group.get());
    }
}

}  // namespace tdl::displaylists
