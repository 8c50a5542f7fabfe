/*
 * Holds a layout description whose direction and size rules are fixed at construction; only the
 * divider flag can change later.
 */
#pragma once

#include "ui/views/split/SplitViewConfigurator.h"

namespace tdl::ui {

class SplitViewConfiguratorImpl final : public SplitViewConfigurator {
public:
    SplitViewConfiguratorImpl(bool isVertical, SplitViewConstraints constraints)
        : m_isVertical(isVertical), m_splitViewConstraints(constraints)
    {}

    bool shouldHideDivider() const override { return m_shouldHideDivider; }
    // TwoComponentsSplitViewController::configure() reads the flag once per call, so a change
    // shows only after the next configure().
    void setShouldHideDivider(bool hide) override { m_shouldHideDivider = hide; }
    bool isVertical() const override { return m_isVertical; }
    SplitViewConstraints splitViewConstraints() const override { return m_splitViewConstraints; }

private:
    bool m_isVertical;
    bool m_shouldHideDivider = false;
    SplitViewConstraints m_splitViewConstraints;
};

}  // namespace tdl::ui
