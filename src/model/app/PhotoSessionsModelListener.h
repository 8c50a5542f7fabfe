#pragma once

#include "model/progress/ProgressDescriptor.h"

#include <memory>

namespace tdl::model {

// Progress of the photo-series step, told by the photo-series model on its
// operation's thread. `progress` is the fraction done. Held weakly.
class PhotoSessionsModelListener {
public:
    virtual ~PhotoSessionsModelListener() = default;
    virtual void photoSessionsModelDidUpdateProgress(double progress,
                                                     std::shared_ptr<const ProgressDescriptor> descriptor) = 0;
};

}  // namespace tdl::model
