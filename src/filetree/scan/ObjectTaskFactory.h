#pragma once

#include "filetree/scan/ObjectWorkerCore.h"

#include <memory>

namespace tdl::filetree {

// Makes the cores of a worker pool, one per worker, on the pool's controller
// queue while the pool starts up.
class ObjectTaskFactory {
public:
    virtual ~ObjectTaskFactory() = default;
    // Must return a core; a worker given none drops every task it takes, so
    // that the pool still completes.
    virtual std::unique_ptr<ObjectWorkerCore> createWorker() = 0;
};

}  // namespace tdl::filetree
