// tandrel-e2e: the application as installed, plus the shell probe that the
// end-to-end tests drive it with through TANDREL_TEST_* variables
// (ShellProbe.h). Built from the tests only, never installed.

#include "app/RunTandrel.h"
#include "e2e/ShellProbe.h"

int main(int argc, char* argv[])
{
    return tdl::app::runTandrel(argc, argv, {.workflowMade = &tdl::e2e::installShellProbe});
}
