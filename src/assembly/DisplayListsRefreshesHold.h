#pragma once
#include "displaylists/proxies/DisplayListModelProxy.h"
#include "removal/pipeline/DisplayRefreshesHold.h"

namespace tdl::assembly {

// Lets a remove run hold the display lists' announcements (the removal sits
// below the display lists and knows only the interface). Any thread.
class DisplayListsRefreshesHold final : public removal::DisplayRefreshesHold {
public:
    void holdRefreshes() override { displaylists::DisplayListModelProxy::holdRefreshes(); }
    void releaseRefreshes() override { displaylists::DisplayListModelProxy::releaseRefreshes(); }
};

}  // namespace tdl::assembly
