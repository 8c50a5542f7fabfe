#pragma once

namespace tdl::ui {

// A cubic Bézier easing from (0, 0) to (1, 1) through two control points:
// maps the elapsed share of an animation to the share of its change.
class TimingFunction {
public:
    constexpr TimingFunction(double x1, double y1, double x2, double y2) : m_x1(x1), m_y1(y1), m_x2(x2), m_y2(y2) {}

    static constexpr TimingFunction linear() { return {0, 0, 1, 1}; }
    static constexpr TimingFunction easeOut() { return {0, 0, 0.58, 1}; }
    // The default pacing of implicit changes.
    static constexpr TimingFunction defaultTiming() { return {0.25, 0.1, 0.25, 1}; }

    // The eased share for an elapsed share x in 0..1 (clamped).
    double valueAt(double x) const;

    constexpr bool operator==(const TimingFunction&) const = default;
    double x1() const { return m_x1; }
    double y1() const { return m_y1; }
    double x2() const { return m_x2; }
    double y2() const { return m_y2; }

private:
    double m_x1, m_y1, m_x2, m_y2;
};

}  // namespace tdl::ui
