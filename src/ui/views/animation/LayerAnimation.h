#pragma once

#include "ui/views/animation/TimingFunction.h"

#include <QColor>
#include <QPointF>
#include <QString>

#include <limits>
#include <map>
#include <optional>
#include <variant>
#include <vector>

namespace tdl::ui {

// A value an animation moves: a number, a point or a colour.
using AnimationValue = std::variant<double, QPointF, QColor>;

// Linear blend of two values of one kind (the second wins for mixed kinds).
AnimationValue interpolate(const AnimationValue& from, const AnimationValue& to, double share);

enum class FillMode {
    removed,
    forwards,
    backwards,
    both,
};

// When an animation runs in the time of its parent, in seconds.
struct AnimationTiming {
    double beginTime = 0;
    double duration = 0;
    double timeOffset = 0;
    // 0 means once; infinity repeats for ever.
    float repeatCount = 0;
    bool autoreverses = false;
    FillMode fillMode = FillMode::removed;
    bool removedOnCompletion = true;

    static constexpr float forever = std::numeric_limits<float>::infinity();
    // The share (0..1) of one cycle at parent time `t`, or none while the
    // animation shows nothing (before its start or after its end, unless filled).
    std::optional<double> shareAt(double t) const;
};

struct Animation;

// From one value to another along a key path ("opacity", "position", ...).
struct BasicAnimation {
    QString keyPath;
    AnimationValue from = 0.0;
    AnimationValue to = 0.0;
    AnimationTiming timing;
    std::optional<TimingFunction> timingFunction;
    // The value adds to the layer's own one.
    bool additive = false;
};

// Through several values at key times (evenly spaced when none are given),
// each segment paced by its timing function (linear when none are given).
struct KeyframeAnimation {
    QString keyPath;
    std::vector<AnimationValue> values;
    std::vector<double> keyTimes;
    std::vector<TimingFunction> timingFunctions;
    AnimationTiming timing;
};

// Animations that run together in the group's own time.
struct AnimationGroup {
    std::vector<Animation> animations;
    AnimationTiming timing;
};

struct Animation {
    std::variant<BasicAnimation, KeyframeAnimation, AnimationGroup> kind;

    AnimationTiming& timing();
    const AnimationTiming& timing() const;
};

// The values an animation gives its key paths at time `t` of its parent; a
// key path it does not show at that time is absent.
std::map<QString, AnimationValue> valuesAt(const Animation& animation, double t);

}  // namespace tdl::ui
