#pragma once

#include "model/app/AppError.h"

#include <optional>

namespace tdl::removal {

// The outcome of one item: removed (no error) or failed with an error.
struct RemoveOperationResult {
    std::optional<model::AppError> error;

    static RemoveOperationResult success() { return {}; }
    static RemoveOperationResult failed(model::AppError e) { return {std::move(e)}; }
    bool isSuccess() const { return !error; }
};

}  // namespace tdl::removal
