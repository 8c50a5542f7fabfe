// The main of the test programs of the whole model (the assembly, the model
// over the Qt services, the widgets): before the tests run it installs the
// process-wide objects through the application's own install function, from
// the Linux services, so these programs see what the application sees (the
// photo dates of the scanned tree among them). The settings are in memory;
// tests that need a store of their own replace it.

#include "assembly/ProcessWideServices.h"
#include "foundation/MemorySettingsStore.h"
#include "platform/linux/LinuxPlatformServices.h"
#include "support/FakeMimeTypeService.h"
#include "support/FixedUserFolders.h"
#include "support/SimpleTextService.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Only the process-wide objects come from these; the user folders are
    // not among them, so the home named here is never read.
    const auto services = tdl::platform::makeLinuxPlatformServices(
        std::make_shared<const tdl::testsupport::SimpleTextService>(),
        std::make_shared<const tdl::testsupport::FakeMimeTypeService>(),
        tdl::testsupport::FixedUserFolders("/nonexistent"), std::make_shared<tdl::foundation::MemorySettingsStore>());
    tdl::assembly::installProcessWideServices(services, {"tandrel-tests", "0", {}});
    return RUN_ALL_TESTS();
}
