#pragma once

#include "model/changes/AppContentModelChangeCenter.h"
#include "model/requests/AppContentModelAction.h"

namespace tdl::model {

// An action that knows its way to the model: the tracker of the object it
// targets. Its block finds the object again through the tracker and does
// nothing when the object is gone.
class AppContentModelActionPushable : public AppContentModelAction {
public:
    virtual const AppContentModelChangeCenter::Tracker& tracker() const = 0;

    // Hands this action to the tracker's change center and so to the model's
    // performer, which runs it on the model queue and then flushes. Any thread;
    // returns at once; without a performer the action is dropped. The action
    // must be owned by a std::shared_ptr.
    void push() { tracker().performAction(shared_from_this()); }
};

}  // namespace tdl::model
