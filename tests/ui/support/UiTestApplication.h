#pragma once

class QApplication;

namespace tdl::uitest {

// The one QApplication of the widget test program, made on first use with the
// application's look. Every widget test calls it first; tests of the Qt
// main queue share it, since a process has one application object.
QApplication& application();

}  // namespace tdl::uitest
