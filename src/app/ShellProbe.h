#pragma once

#include <memory>

namespace tdl::ui {
class AppWorkflow;
}

namespace tdl::app {

// Switches for the end-to-end test only; nothing without them.
//
// TANDREL_TEST_PROBE=sidebar: the application prints the sidebar's rows to
// standard output each time the work after a finished scan has run
// ("row<TAB>title<TAB>bytes<TAB>size text<TAB>scanning", then
// "scan-finished"), and with TANDREL_TEST_PROBE_QUIT=1 it quits after the
// first such print.
//
// TANDREL_TEST_PROBE=page: after the first finished scan it opens Largest
// Files and drives the page with key events: it types
// TANDREL_TEST_PROBE_SEARCH into the search field, then presses Return in the
// file list (which ticks the current file). It prints "page<TAB>files",
// "search<TAB>text<TAB>files" and "selection<TAB>bar before<TAB>bar after"
// (the selection bar's texts), then "page-done" and quits; "page-failed
// <TAB>step" and quits when a step does not come about within 20 s.
void installShellProbe(const std::shared_ptr<ui::AppWorkflow>& workflow);

}  // namespace tdl::app
