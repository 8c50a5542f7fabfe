#pragma once

namespace tdl::ui {

// Which stored divider ratio a two-pane layout uses: grouped pages, single-file
// pages, the file list above its preview, or none (nothing stored or restored).
enum class SplitViewPreferences {
    singles,
    groups,
    contentDetails,
    none,
};

}  // namespace tdl::ui
