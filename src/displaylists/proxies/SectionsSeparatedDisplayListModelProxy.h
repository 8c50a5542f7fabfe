#pragma once

#include "displaylists/proxies/DisplayListModelProxy.h"

namespace tdl::displaylists {

// A proxy whose list is cut into sections by its divider (size ranges, ages,
// kinds): the file lists of the flat categories. Without a divider its list is flat.
class SectionsSeparatedDisplayListModelProxy : public DisplayListModelProxy {
public:
    static std::shared_ptr<SectionsSeparatedDisplayListModelProxy> create(
        Tracker tracker, bool ignoreSelectionOption, std::shared_ptr<const DisplayListsEnvironment> environment)
    {
        return registered(std::shared_ptr<SectionsSeparatedDisplayListModelProxy>(new SectionsSeparatedDisplayListModelProxy(
            std::move(tracker), ignoreSelectionOption, std::move(environment), ListShape::sectionedFiles)));
    }

protected:
    using DisplayListModelProxy::DisplayListModelProxy;
};

}  // namespace tdl::displaylists
