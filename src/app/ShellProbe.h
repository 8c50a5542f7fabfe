#pragma once

#include <memory>

namespace tdl::ui {
class AppWorkflow;
}

namespace tdl::app {

// A switch for the end-to-end test only: with TANDREL_TEST_PROBE=sidebar in
// the environment, the application prints the sidebar's rows to standard
// output each time the work after a finished scan has run ("row<TAB>title
// <TAB>bytes<TAB>size text<TAB>scanning", then "scan-finished"), and with
// TANDREL_TEST_PROBE_QUIT=1 it quits after the first such print. Nothing
// otherwise.
void installShellProbe(const std::shared_ptr<ui::AppWorkflow>& workflow);

}  // namespace tdl::app
