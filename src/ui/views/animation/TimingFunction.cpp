#include "ui/views/animation/TimingFunction.h"

#include <algorithm>
#include <cmath>

namespace tdl::ui {

namespace {

double bezier(double t, double p1, double p2)
{
    const double u = 1 - t;
    return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}

}  // namespace

double TimingFunction::valueAt(double x) const
{
    x = std::clamp(x, 0.0, 1.0);
    if (x == 0.0 || x == 1.0)
        return x;
    // The curve's x grows monotonically for control points in 0..1: bisect for the parameter.
    double lo = 0, hi = 1, t = x;
    for (int i = 0; i < 60; ++i) {
        t = (lo + hi) / 2;
        if (bezier(t, m_x1, m_x2) < x)
            lo = t;
        else
            hi = t;
    }
    return bezier(t, m_y1, m_y2);
}

}  // namespace tdl::ui
