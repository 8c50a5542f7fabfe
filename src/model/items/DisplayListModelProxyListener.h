#pragma once

namespace tdl::model {

// Told by a display-list proxy when the set of items it shows changed
// (filter text, selection option or the items themselves). Called on the
// thread that changed the proxy: the model queue.
class DisplayListModelProxyListener {
public:
    virtual ~DisplayListModelProxyListener() = default;
    virtual void listProxyDidChange() = 0;
};

}  // namespace tdl::model
