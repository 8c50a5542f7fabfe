#pragma once

// The state of a long model operation that cannot fail (the remove run reports
// its progress with it). Users switch over it with std::visit or
// std::holds_alternative; it deliberately has no equality.

#include <variant>

namespace tdl::model {

struct ContinuousUnfailableActionState {
    // Not started.
    struct Base {};
    // Running; `fraction` of the work is done, 0 to 1 (exactly 1 when every item was processed).
    struct InProgress {
        double fraction = 0.0;
    };
    struct Completed {};

    std::variant<Base, InProgress, Completed> value;

    static ContinuousUnfailableActionState base() { return {Base{}}; }
    static ContinuousUnfailableActionState inProgress(double fraction) { return {InProgress{fraction}}; }
    static ContinuousUnfailableActionState completed() { return {Completed{}}; }

    bool isBase() const { return std::holds_alternative<Base>(value); }
    bool isCompleted() const { return std::holds_alternative<Completed>(value); }
    // The fraction when in progress, else nothing.
    const InProgress* progress() const { return std::get_if<InProgress>(&value); }
};

}  // namespace tdl::model
