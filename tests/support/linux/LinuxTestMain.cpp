// The main of the test programs that run on the real file system. The tree's
// nodes read attributes through the process-wide readers, which the
// application installs at start; the tests get the Linux ones the same way.

#include "foundation/ProcessWide.h"
#include "platform/linux/LinuxFileAttributeReader.h"
#include "platform/linux/LinuxVolumeInfoReader.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    tdl::foundation::ProcessWide<const tdl::platform::FileAttributeReader>::install(
        tdl::platform::makeLinuxFileAttributeReader());
    tdl::foundation::ProcessWide<const tdl::platform::VolumeInfoReader>::install(
        tdl::platform::makeLinuxVolumeInfoReader());
    return RUN_ALL_TESTS();
}
