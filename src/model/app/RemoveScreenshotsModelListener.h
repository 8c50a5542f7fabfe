#pragma once

#include "model/progress/ProgressDescriptor.h"

#include <memory>

namespace tdl::model {

// Progress of the screenshots step, told by the screenshots model on its
// operation's thread. `progress` is the fraction done. Held weakly.
class RemoveScreenshotsModelListener {
public:
    virtual ~RemoveScreenshotsModelListener() = default;
    virtual void removeScreenshotsModelDidUpdateProgress(double progress,
                                                         std::shared_ptr<const ProgressDescriptor> descriptor) = 0;
};

}  // namespace tdl::model
