#pragma once

#include <QtGlobal>

#include <variant>

namespace tdl::ui {

// The size rules of the two panes, in pixels along the split: minimum sizes
// of both panes, or a fixed size of the first pane (the divider then cannot move).
struct SplitViewConstraints {
    struct MinMetrixes {
        qreal first = 0;
        qreal second = 0;
    };
    struct FixedFirstMetrix {
        qreal size = 0;
    };

    static SplitViewConstraints minMetrixes(qreal first, qreal second) { return {MinMetrixes{first, second}}; }
    static SplitViewConstraints fixedFirstMetrix(qreal size) { return {FixedFirstMetrix{size}}; }

    std::variant<MinMetrixes, FixedFirstMetrix> value;
};

}  // namespace tdl::ui
