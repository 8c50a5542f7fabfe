/*
 * Creates the shared QApplication once and gives it the application's look.
 */
#include "ui/support/UiTestApplication.h"

#include "ui/views/colors/ApplicationLook.h"

#include <QApplication>

namespace tdl::uitest {

QApplication& application()
{
    // Static because QApplication keeps referring to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "tandrel-tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        auto* made = new QApplication(argc, argv);
        ui::ApplicationLook::apply();
        return made;
    }();
    return *app;
}

}  // namespace tdl::uitest
