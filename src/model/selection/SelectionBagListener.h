#pragma once

#include <cstdint>

namespace tdl::model {

class SelectionBag;

// Told by a bag, synchronously on the model queue. Held weakly.
class SelectionBagListener {
public:
    virtual ~SelectionBagListener() = default;
    // The selection or the selectable set of `bag` changed (deferred to the end of a batch).
    virtual void selectionChanged(SelectionBag& bag) = 0;
    // `hasLastNotSelectedItem` of `bag` changed value (never deferred).
    virtual void lastNotSelectedItemChanged(SelectionBag& bag) = 0;
    // `bag` recomputed its largest selectable size; `size` in bytes (never deferred).
    virtual void maxSelectionSizeChanged(SelectionBag& bag, std::int64_t size) = 0;
};

}  // namespace tdl::model
