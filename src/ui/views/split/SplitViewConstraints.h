#pragma once

#include <QtGlobal>

#include <variant>

namespace tdl::ui {

// The size rules of the two panes, in pixels along the split: minimum sizes
// of both panes, or a fixed size of the first pane (the divider then cannot move).
struct SplitViewConstraints {
    struct MinMetrics {
        qreal first = 0;
        qreal second = 0;
    };
    struct FixedFirstMetric {
        qreal size = 0;
    };

    static SplitViewConstraints minMetrics(qreal first, qreal second) { return {MinMetrics{first, second}}; }
    static SplitViewConstraints fixedFirstMetric(qreal size) { return {FixedFirstMetric{size}}; }

    std::variant<MinMetrics, FixedFirstMetric> value;
};

}  // namespace tdl::ui
