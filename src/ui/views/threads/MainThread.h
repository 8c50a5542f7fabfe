#pragma once

namespace tdl::ui {

// Debug builds stop here when a widget-side entry point (a gateway's answer,
// a presenter's notice handler) runs on any thread but the GUI thread; release
// builds check nothing. Without an application object there is no GUI thread
// to compare with, and nothing is checked either.
void assertMainThread(const char* where);

}  // namespace tdl::ui
