/*
 * Supplies the proxy for lists of duplicates groups by fixing the layout shape to duplicatesGroups
 * at creation. It adds no state or overrides, so filtering, ordering and announcing run through
 * the inherited code.
 */
#pragma once

#include "displaylists/proxies/SectionsSeparatedDisplayListModelProxy.h"

namespace tdl::displaylists {

// The group list of the duplicates (and photo-session) category: group rows
// in DuplicatesSectionDisplayItemImpl sections.
class DuplicatesGroupsDisplayListModelProxy final : public SectionsSeparatedDisplayListModelProxy {
public:
    static std::shared_ptr<DuplicatesGroupsDisplayListModelProxy> create(
        Tracker tracker, bool ignoreSelectionOption, std::shared_ptr<const DisplayListsEnvironment> environment)
    {
        // The proxy is owned by a shared_ptr before registration, since registered passes that
        // pointer to its tracker as the content provider.
        return registered(
            std::shared_ptr<DuplicatesGroupsDisplayListModelProxy>(new DuplicatesGroupsDisplayListModelProxy(
                std::move(tracker), ignoreSelectionOption, std::move(environment), ListShape::duplicatesGroups)));
    }

private:
    using SectionsSeparatedDisplayListModelProxy::SectionsSeparatedDisplayListModelProxy;
};

}  // namespace tdl::displaylists
