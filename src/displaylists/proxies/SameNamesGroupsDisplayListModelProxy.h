/*
 * Supplies the proxy for lists of same-name groups; the sameNamesGroups shape passed at creation
 * is all that sets it apart from its base. Rows are kept, filtered and announced by the inherited
 * code.
 */
#pragma once

#include "displaylists/proxies/SectionsSeparatedDisplayListModelProxy.h"

namespace tdl::displaylists {

// The group list of the same-names category: same-name group rows in
// SameNamesGroupDisplayItemSectionImpl sections.
class SameNamesGroupsDisplayListModelProxy final : public SectionsSeparatedDisplayListModelProxy {
public:
    static std::shared_ptr<SameNamesGroupsDisplayListModelProxy> create(
        Tracker tracker, bool ignoreSelectionOption, std::shared_ptr<const DisplayListsEnvironment> environment)
    {
        // Plain new is used because make_shared cannot reach the inherited protected constructor;
        // registration then needs the owning pointer.
        return registered(
            std::shared_ptr<SameNamesGroupsDisplayListModelProxy>(new SameNamesGroupsDisplayListModelProxy(
                std::move(tracker), ignoreSelectionOption, std::move(environment), ListShape::sameNamesGroups)));
    }

private:
    using SectionsSeparatedDisplayListModelProxy::SectionsSeparatedDisplayListModelProxy;
};

}  // namespace tdl::displaylists
