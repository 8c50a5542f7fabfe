#pragma once

#include <memory>

namespace tdl::ui {

// Moves `self`, as a `Listener`, from the listeners of the object `held`
// points at to those of `next`, and keeps `next` in `held`. Either may be
// null. `self` must be owned by a shared_ptr (its listeners are held weakly).
template <class Listener, class Object, class Self>
void swapListened(std::shared_ptr<Object>& held, std::shared_ptr<Object> next, Self& self)
{
    if (held)
        held->listeners().remove(static_cast<Listener*>(&self));
    held = std::move(next);
    if (held)
        held->listeners().add(std::static_pointer_cast<Listener>(self.shared_from_this()));
}

}  // namespace tdl::ui
