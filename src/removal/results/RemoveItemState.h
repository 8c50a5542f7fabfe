#pragma once
#include "model/app/AppError.h"
#include <optional>

namespace tdl::removal {

// Where one row of a remove list stands: untouched, removed, or failed with
// the reason (when there is one).
struct RemoveItemState {
    enum class Kind {
        failed,
        none,
        removed
    };
    Kind kind = Kind::none;
    std::optional<model::AppError> error;  // only for failed

    static RemoveItemState none() { return {}; }
    static RemoveItemState removed() { return {Kind::removed, std::nullopt}; }
    static RemoveItemState failed(std::optional<model::AppError> error) { return {Kind::failed, std::move(error)}; }
    bool isNone() const { return kind == Kind::none; }
    bool isRemoved() const { return kind == Kind::removed; }
    bool isFailed() const { return kind == Kind::failed; }
};

}  // namespace tdl::removal
