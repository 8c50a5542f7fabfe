#pragma once

#include "ui/views/animation/LayerAnimation.h"

#include <vector>

namespace tdl::ui {

// Grouping and timing of layer animations.
class QCMethod {
public:
    QCMethod() = delete;

    // The longest a practically endless animation is taken to last.
    static constexpr double kEndless = 1.7976931348623158e303;

    // A group of the animations lasting as long as the longest of them. With a
    // fill mode, every member and the group get it and the group stays after
    // its end.
    static Animation groupAnimations(std::vector<Animation> animations, std::optional<FillMode> fillMode);
    // The latest end among the animations (begin + duration x repeats x 2 when
    // reversing); 0 for none; an endless one counts as kEndless.
    static double maxDurationFromAnimations(const std::vector<Animation>& animations);
};

}  // namespace tdl::ui
