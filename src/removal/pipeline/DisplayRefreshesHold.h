#pragma once

namespace tdl::removal {

// Holds back the display lists' change announcements while a run removes
// items, so lists redraw once when it ends. The display-list layer
// implements it. Both calls may come from any thread.
class DisplayRefreshesHold {
public:
    virtual ~DisplayRefreshesHold() = default;
    virtual void holdRefreshes() = 0;
    virtual void releaseRefreshes() = 0;
};

}  // namespace tdl::removal
