#pragma once

#include "ui/views/colors/ApplicationLook.h"

#include <QApplication>

namespace tdl::bench {

// The application of the widget benchmarks: offscreen unless a platform is
// set, with the app's own look. One per run, on the main thread.
class BenchApplication {
public:
    BenchApplication() : m_app((offscreenUnlessSet(), s_argc), s_argv) { ui::ApplicationLook::apply(); }

private:
    static int offscreenUnlessSet()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return 0;
    }

    // QApplication keeps references to these for its whole life.
    static inline int s_argc = 1;
    static inline char s_name[] = "tandrel-bench";
    static inline char* s_argv[] = {s_name, nullptr};
    QApplication m_app;
};

}  // namespace tdl::bench
