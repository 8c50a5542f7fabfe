#pragma once

// Actions: model work handed in by display items, which know only a tracker.
//
// An action carries one block of model work. A pushable action also carries
// the tracker of the object it targets; `push()` hands it through that
// tracker's change center to the model's action performer, which runs the
// block on the model's serial queue and then flushes the change center.
//
//     auto action = std::make_shared<SelectFileItemAction<FileItem>>(tracker, true);
//     action->push();   // any thread; returns at once
//
// Actions must be owned by a std::shared_ptr: the performer keeps the action
// alive until its block has run.

#include <functional>
#include <memory>

namespace tdl::model {

class AppContentModelAction : public std::enable_shared_from_this<AppContentModelAction> {
public:
    virtual ~AppContentModelAction() = default;

    // The model work. Called once, on the model's serial queue.
    virtual std::function<void()> performBlock() const = 0;
};

}  // namespace tdl::model
