/*
 * Works out which values an animation shows at a given time, without keeping any state. valuesAt
 * starts with an empty map and collect fills it: shareAt turns the time into a share of one cycle,
 * or none, and easing and interpolate turn that share into a value stored under its key path. A
 * group only converts the time and hands it to its members, so nested animations are resolved by
 * recursion.
 */
#include "ui/views/animation/LayerAnimation.h"

#include <algorithm>
#include <cmath>

namespace tdl::ui {

AnimationValue interpolate(const AnimationValue& from, const AnimationValue& to, double share)
{
    if (const double* a = std::get_if<double>(&from); a && std::holds_alternative<double>(to))
        return *a + (std::get<double>(to) - *a) * share;
    if (const QPointF* a = std::get_if<QPointF>(&from); a && std::holds_alternative<QPointF>(to))
        return *a + (std::get<QPointF>(to) - *a) * share;
    if (const QColor* a = std::get_if<QColor>(&from); a && std::holds_alternative<QColor>(to)) {
        const QColor b = std::get<QColor>(to);
        const auto mix = [share](float x, float y) { return static_cast<float>(x + (y - x) * share); };
        return QColor::fromRgbF(mix(a->redF(), b.redF()), mix(a->greenF(), b.greenF()), mix(a->blueF(), b.blueF()),
                                mix(a->alphaF(), b.alphaF()));
    }
    return to;
}

std::optional<double> AnimationTiming::shareAt(double t) const
{
    if (duration <= 0)
        return std::nullopt;
    // The offset starts the animation part-way in and uses up part of its run: with begin 0 and
    // offset 0.1, time 0 already reads as 0.1 s.
    const double local = t - beginTime + timeOffset;
    const double period = duration * (autoreverses ? 2 : 1);
    const double repeats = repeatCount == 0 ? 1.0 : static_cast<double>(repeatCount);
    const double total = period * repeats;
    const bool fillsForwards = fillMode == FillMode::forwards || fillMode == FillMode::both;
    const bool fillsBackwards = fillMode == FillMode::backwards || fillMode == FillMode::both;
    double u = 0;
    if (local < 0) {
        if (!fillsBackwards)
            return std::nullopt;
        u = 0;
    } else if (local >= total) {
        if (!fillsForwards || std::isinf(total))
            return std::nullopt;
        // The end of the last cycle (its start again when the last cycle ran backwards).
        u = autoreverses ? 0 : duration;
    } else {
        // A reversing cycle is twice the duration and its second half counts back: duration 2 and
        // local time 3 give u = 4 - 3 = 1, a share of 0.5.
        u = std::fmod(local, period);
        if (autoreverses && u > duration)
            u = period - u;
    }
    return u / duration;
}

AnimationTiming& Animation::timing()
{
    return std::visit([](auto& a) -> AnimationTiming& { return a.timing; }, kind);
}

const AnimationTiming& Animation::timing() const
{
    return std::visit([](const auto& a) -> const AnimationTiming& { return a.timing; }, kind);
}

namespace {

AnimationValue keyframeValue(const KeyframeAnimation& a, double share)
{
    const std::size_t n = a.values.size();
    // A single value has no segment, and the even spacing below would divide by n - 1 = 0.
    if (n == 1)
        return a.values.front();
    std::vector<double> times = a.keyTimes;
    if (times.size() != n) {
        times.resize(n);
        for (std::size_t i = 0; i < n; ++i)
            times[i] = static_cast<double>(i) / static_cast<double>(n - 1);
    }
    if (share <= times.front())
        return a.values.front();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // The first segment that ends at or after the share wins, so with key times 0, 0.5, 0.5, 1
        // a share of 0.5 still shows the second value, and anything later starts from the third.
        if (share <= times[i + 1]) {
            const double span = times[i + 1] - times[i];
            double s = span > 0 ? (share - times[i]) / span : 1.0;
            if (i < a.timingFunctions.size())
                s = a.timingFunctions[i].valueAt(s);
            return interpolate(a.values[i], a.values[i + 1], s);
        }
    }
    return a.values.back();
}

void collect(const Animation& animation, double t, std::map<QString, AnimationValue>& out)
{
    const auto share = animation.timing().shareAt(t);
    if (!share)
        return;
    if (const auto* basic = std::get_if<BasicAnimation>(&animation.kind)) {
        const double s = basic->timingFunction ? basic->timingFunction->valueAt(*share) : *share;
        out[basic->keyPath] = interpolate(basic->from, basic->to, s);
    } else if (const auto* keyframes = std::get_if<KeyframeAnimation>(&animation.kind)) {
        if (!keyframes->values.empty())
            out[keyframes->keyPath] = keyframeValue(*keyframes, *share);
    } else if (const auto* group = std::get_if<AnimationGroup>(&animation.kind)) {
        // Members run in the group's time: a share of 0.25 in a 2 s group is 0.5 s for each. Where
        // two members show the same key path, the later one overwrites the earlier.
        const double groupTime = *share * group->timing.duration;
        for (const Animation& member : group->animations)
            collect(member, groupTime, out);
    }
}

}  // namespace

std::map<QString, AnimationValue> valuesAt(const Animation& animation, double t)
{
    std::map<QString, AnimationValue> out;
    collect(animation, t, out);
    return out;
}

}  // namespace tdl::ui
