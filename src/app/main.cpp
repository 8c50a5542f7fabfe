/*
 * Runs the application with empty hooks, hence with the real user folders.
 */
#include "app/RunTandrel.h"

int main(int argc, char* argv[])
{
    return tdl::app::runTandrel(argc, argv, {});
}
