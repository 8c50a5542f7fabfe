#pragma once

class QApplication;

namespace tdl::uitest {

// The one QApplication of the widget test program, made on first use with the
// application's look. Every widget test calls it first; tests of the Qt
// main queue share it, since a process has one application object.
QApplication& application();

// A base for fixtures whose members are widgets: listed first, it makes the
// application before the members are built.
struct WithApplication {
    WithApplication() { application(); }
};

}  // namespace tdl::uitest
