/*
 * Checks how DiskInfo derives a media class from a chain of block devices, and what it writes to
 * its output parameters when the reader knows nothing. The nodes are handed over directly or
 * through the scripted FakeVolumeInfoReader, so no real device is touched.
 */
#include "filetree/volumes/DiskInfo.h"

#include "FakeVolumeInfoReader.h"

#include <gtest/gtest.h>

using namespace tdl::filetree;
using tdl::platform::BlockDeviceNode;

TEST(DiskInfoTest, MediaClassOfTheFirstWholeMedium)
{
    BlockDeviceNode partition{"sr0p1", true, false, true, false};
    BlockDeviceNode cd{"sr0", true, true, true, false};
    BlockDeviceNode dvd{"sr1", true, true, false, true};
    BlockDeviceNode disk{"sda", true, true, false, false};
    // The second flag, whether this is a whole medium, can be unknown; an unknown value counts as
    // no.
    BlockDeviceNode unknown{"x", true, std::nullopt, true, false};
    BlockDeviceNode notMedia{"y", false, true, true, false};

    // Starts outside the expected results 0 to 2, so the first check proves that the call wrote to
    // it.
    std::int32_t cls = 9;
    EXPECT_TRUE(DiskInfo::IsWholeMedia(cd, &cls));
    EXPECT_EQ(cls, 1);
    EXPECT_TRUE(DiskInfo::IsWholeMedia(dvd, &cls));
    EXPECT_EQ(cls, 2);
    EXPECT_TRUE(DiskInfo::IsWholeMedia(disk, &cls));
    EXPECT_EQ(cls, 0);
    EXPECT_FALSE(DiskInfo::IsWholeMedia(partition, nullptr));
    EXPECT_FALSE(DiskInfo::IsWholeMedia(unknown, nullptr));
    EXPECT_FALSE(DiskInfo::IsWholeMedia(notMedia, nullptr));

    EXPECT_EQ(DiskInfo::FindWholeMedia({partition, cd}), 1) << "a partition gives no class; its disk does";
    EXPECT_EQ(DiskInfo::FindWholeMedia({disk, cd}), 0) << "stops at the first whole medium";
    EXPECT_EQ(DiskInfo::FindWholeMedia({}), 0);

    tdl::filetree::testing::FakeVolumeInfoReader reader;
    reader.chains["sr1"] = {dvd};
    EXPECT_EQ(DiskInfo::GetVolumeInfoMediaClass("sr1", reader), 2);
    EXPECT_EQ(DiskInfo::GetVolumeInfoMediaClass("none", reader), 0);
}

TEST(DiskInfoTest, DatesAndBootStateNeverLeaveUndefinedValues)
{
    tdl::filetree::testing::FakeVolumeInfoReader reader;
    // Filled in beforehand, so the test can tell values that were cleared from values left alone.
    // The nullptr in the call stands for a result the caller does not want.
    std::optional<DiskInfo::Date> created = DiskInfo::Date{}, modified = DiskInfo::Date{};
    std::int64_t valence = 5;
    DiskInfo::getDatesforItem("/missing", &created, &modified, nullptr, &valence, reader);
    EXPECT_FALSE(created.has_value());
    EXPECT_FALSE(modified.has_value());
    EXPECT_EQ(valence, 0);

    bool ejectable = true, automounted = true;
    EXPECT_FALSE(DiskInfo::isBootable("", &ejectable, &automounted, reader));
    // Both outputs still hold true from their declaration unless the failed call above changed
    // them, so the false values below are known to be written by now.
    reader.boot["/"] = {true, false, false};
    EXPECT_TRUE(DiskInfo::isBootable("/", &ejectable, &automounted, reader));
    EXPECT_FALSE(ejectable);
    EXPECT_FALSE(automounted);
}
