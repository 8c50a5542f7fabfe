#pragma once

#include <functional>
#include <memory>

namespace tdl::platform {
class UserFolders;
}
namespace tdl::ui {
class AppWorkflow;
}

namespace tdl::app {

// What a build of the application for end-to-end tests adds to it; the
// installed program passes none.
struct AppHooks {
    // Called once, on the GUI thread, when the coordinator is made and before
    // the event loop runs.
    std::function<void(const std::shared_ptr<ui::AppWorkflow>&)> workflowMade;
    // The account and desktop folders in place of the user database's (a
    // test's fixture home folder); outlives the call. None: the real ones.
    const platform::UserFolders* userFolders = nullptr;
};

// The whole application: makes the QApplication, the platform services, the
// model and the windows, runs the event loop and answers its exit status.
// Once per process, on the thread that runs main.
int runTandrel(int argc, char* argv[], const AppHooks& hooks);

}  // namespace tdl::app
