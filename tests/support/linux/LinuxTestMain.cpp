// The main of the test programs of the layers below the assembly that run on
// the real file system. The tree's nodes read attributes through the
// process-wide readers, which the application installs at start; these tests
// get the Linux ones the same way. The other process-wide objects stay empty
// here, so a test can install a fake of its own (photo dates, settings);
// the programs over the whole model use ModelTestMain.cpp instead.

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
