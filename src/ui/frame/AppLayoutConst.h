/*
 * Holds fixed layout sizes and builds split view constraints from them or from literal numbers.
 * There is no state: each call returns a new SplitViewConstraints by value, so changing one result
 * does not affect the next call.
 */
#pragma once

#include "ui/views/split/SplitViewConstraints.h"

namespace tdl::ui {

// The sizes of the application's layouts, in pixels at scale 1. Constant.
struct AppLayoutConst {
    static constexpr int headerHeight = 43;
    static constexpr int leftColumnExpandedWidth = 294;
    static constexpr int leftColumnCollapsedWidth = 122;
    static constexpr int leftColumnBottomBarHeight = 50;
    static constexpr qreal outlineLevelIndent = 8;

    static SplitViewConstraints mainContentSplitViewConstraintsConfig()
    {
        // Reads the shared constant, so a change to the column's width reaches this split view as
        // well.
        return SplitViewConstraints::fixedFirstMetric(leftColumnExpandedWidth);
    }
    static SplitViewConstraints collapsedMainContentSplitViewConstraintsConfig()
    {
        // Same builder with the narrow width: going from expanded to collapsed lowers the first
        // metric by 172, from 294 to 122.
        return SplitViewConstraints::fixedFirstMetric(leftColumnCollapsedWidth);
    }
    static SplitViewConstraints fileListSplitViewConstraintsConfig()
    {
        return SplitViewConstraints::minMetrics(330, 350);
    }
    static SplitViewConstraints filePreviewSplitViewConstraintsConfig()
    {
        return SplitViewConstraints::minMetrics(150, 250);
    }
    // The single-file pages: the list before its preview.
    static SplitViewConstraints singleFilesSplitViewConstraintsConfig()
    {
        return SplitViewConstraints::minMetrics(360, 260);
    }
    static SplitViewConstraints groupsSplitViewConstraints250x200Config()
    {
        // The method's name repeats both arguments, so changing either number means renaming it
        // too.
        return SplitViewConstraints::minMetrics(250, 200);
    }
    static SplitViewConstraints groupsSplitViewConstraints330x420Config()
    {
        return SplitViewConstraints::minMetrics(330, 420);
    }
};

}  // namespace tdl::ui
