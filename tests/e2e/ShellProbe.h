#pragma once

#include <memory>

namespace tdl::ui {
class AppWorkflow;
}

namespace tdl::e2e {

// Switches for the end-to-end tests, built into tandrel-e2e only (the
// installed program holds none of this); nothing without them.
//
// TANDREL_TEST_PROBE=sidebar: the application prints "shown<TAB>milliseconds
// since the process started<TAB>resident bytes" when the main window is first
// painted, and the sidebar's rows to
// standard output each time the work after a finished scan has run
// ("row<TAB>title<TAB>bytes<TAB>size text<TAB>scanning", then
// "window<TAB>milliseconds since the process started<TAB>resident bytes",
// then "scan-finished"), and with TANDREL_TEST_PROBE_QUIT=1 it quits after the
// first such print. When the grant-access screen is shown instead it prints
// "grant-access-shown" and quits.
//
// TANDREL_TEST_PROBE=page: after the first finished scan it opens Largest
// Files and drives the page with key events: it types
// TANDREL_TEST_PROBE_SEARCH into the search field, then presses Return in the
// file list (which ticks the current file). It prints "page<TAB>files",
// "search<TAB>text<TAB>files" and "selection<TAB>bar before<TAB>bar after"
// (the selection bar's texts), then "page-done" and quits; "page-failed
// <TAB>step" and quits when a step does not come about within 20 s.
//
// TANDREL_TEST_PROBE=remove: after the first finished scan it opens Largest
// Files and ticks each file named in TANDREL_TEST_PROBE_TICK (base names, one
// a line) by moving the list's current row to it with the arrow keys and
// pressing Return; it clicks Next, and in the remove sheet, with "Move to
// Trash" chosen (in the sheet's menu when another mode is stored), clicks
// Remove. A question about removing permanently is answered "No". After the
// run it prints every row under its result group, clicking each failed row's
// mark and printing the explanation it opens; then it clicks Close and waits
// until the page and the sidebar have dropped what was removed. Lines:
// "page-before<TAB>rows<TAB>bar", "page-files<TAB>name...",
// "sidebar-before<TAB>bytes<TAB>text", "ticked<TAB>name" for each file,
// "page-ticked<TAB>bar", "sheet<TAB>title<TAB>stored mode<TAB>mode<TAB>button",
// "question<TAB>text<TAB>details" for each question, "finished<TAB>title",
// "result<TAB>group<TAB>name<TAB>explanation" for each row (no explanation
// for a removed one), "page-after...", "page-files...", "sidebar-after...",
// then "remove-done" and it quits. With TANDREL_TEST_PROBE_RESCAN=1 it prints
// the window measure of the first scan ("window<TAB>...", as above) before it
// begins, and after "remove-done" it scans again, prints
// "window-rescan<TAB>milliseconds since the process started<TAB>resident
// bytes" once that scan has finished, and quits. A step that does not come about within
// 60 s prints "remove-failed<TAB>step" and the page and sidebar lines
// ("page-now", "sidebar-now"), and it quits.
//
// TANDREL_TEST_PROBE=settings: after the first finished scan it prints
// "sidebar-before<TAB>title<TAB>bytes" per row, chooses Preferences in the
// menu, clicks Add Folder, types TANDREL_TEST_PROBE_FOLDER into the folder
// panel and presses Return ("folder-added<TAB>path" once it is listed),
// clicks the Categories tab, unticks Screenshots with Space, closes the
// window with Esc and chooses Start Over. After that scan it prints
// "sidebar-after..." rows, opens Largest Files and prints "page-files<TAB>
// name...", then "settings-done" and quits; "remove-failed<TAB>step" and
// quits when a step does not come about within 20 s.
void installShellProbe(const std::shared_ptr<ui::AppWorkflow>& workflow);

}  // namespace tdl::e2e
