/*
 * Builds volume items on a FakeVolumeInfoReader, whose tables stand for the catalog, mounted
 * volumes, disks, device chains and boot data, and checks what the items make of them. Equality
 * between items is tested around its five percent tolerance. The static description readers are
 * checked on a hand-made dictionary, and the last test uses the real system, so it asserts only
 * what holds on any machine it can run on.
 */
#include "filetree/volumes/VolumeItem.h"

#include "FakeVolumeInfoReader.h"
#include "filetree/tree/VolumeSystemItem.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace tdl::filetree;
using tdl::filetree::testing::FakeVolumeInfoReader;

TEST(VolumeItemTest, LocationsAreEqualWithinFivePercent)
{
    FakeVolumeInfoReader reader;
    reader.catalog["/data"].valence = 3;
    TopLevelItem base("/data", "Data", 1000, 500, 7, reader);
    EXPECT_EQ(base.getValence(), 3);
    struct Case {
        std::int64_t size, free;
        // Against a base of 1000 with 500 free, 1040 and 960 are 4 percent off and 520 free is
        // also 4 percent off, so they match; 1060 and 530 are 6 percent off and do not.
        bool equal;
    } cases[] = {{1040, 500, true}, {960, 520, true}, {1060, 500, false}, {1000, 530, false}, {1000, 500, true}};
    for (const auto& c : cases) {
        TopLevelItem other("/data", "Data", c.size, c.free, 7, reader);
        EXPECT_EQ(other.isEqual(&base), c.equal) << c.size << " " << c.free;
    }
    // Size and free space are identical here, so the fifth argument, 8 against 7, alone makes the
    // items unequal.
    TopLevelItem otherNodes("/data", "Data", 1000, 500, 8, reader);
    EXPECT_FALSE(otherNodes.isEqual(&base));
    EXPECT_FALSE(base.isEqual(nullptr));

    TopLevelItem empty("/e", "E", 0, 0, 0, reader);
    // A volume of size zero counts as full instead of dividing by zero.
    EXPECT_DOUBLE_EQ(empty.getFullRatio(), 1.0);
    EXPECT_DOUBLE_EQ(base.getFullRatio(), 0.5);
    EXPECT_EQ(base.getTheSize(), 500);
    EXPECT_FALSE(base.isScanned());
    auto root = VolumeSystemItem::create("/data", 0, 0);
    auto f = FileSystemItem::create("f", root.get(), true, 0, 0, false, 0);
    base.setScannedRoot(root);
    EXPECT_TRUE(base.isScanned());
    EXPECT_EQ(base.getItemByFilePath("/data/f", false), f.get());
}

TEST(VolumeItemTest, DiskPropertiesFromTheVolumeAndItsDevice)
{
    FakeVolumeInfoReader reader;
    reader.volumes = {{"usb", "/media/me/usb", "sdb1", "vfat", 10, 0},
                      {"USB", "/media/me/USB", "sdc1", "exfat", 42, 0}};
    reader.disks["sdc1"] = {"USB", "Flash Disk", true, "exfat", false};
    reader.chains["sdc1"] = {{"sdc1", true, false, false, false}, {"sdc", true, true, false, false}};
    reader.boot["/media/me/USB"] = {false, true, true};
    reader.machine = "x86_64";

    // "Usb" is spelled like neither "usb" nor "USB" in the reader, so the name is matched without
    // regard to case.
    VolumeItem volume("/media/me/USB", "Usb", 100, 10, 0, reader);
    EXPECT_EQ(volume.mpBSDName(), "sdc1") << "the later volume of the same name wins";
    EXPECT_EQ(volume.getFilesCount(), 42);
    EXPECT_EQ(volume.DADeviceProtocol(), "USB");
    EXPECT_EQ(volume.DADeviceModel(), "Flash Disk");
    EXPECT_EQ(volume.DAMediaWritable(), "1");
    EXPECT_EQ(volume.DAVolumeKind(), "exfat");
    EXPECT_EQ(volume.isInternal(), 0);
    EXPECT_TRUE(volume.bEjectable());
    EXPECT_TRUE(volume.bAutomounted());
    EXPECT_FALSE(volume.isBootable());
    EXPECT_EQ(volume.getMediaClass(), 0);
    EXPECT_TRUE(volume.isVol());
    EXPECT_EQ(VolumeItem::machineModel(reader), "x86_64");
    reader.machine.clear();
    EXPECT_EQ(VolumeItem::machineModel(reader), "Just an Apple Computer");

    VolumeItem same("/media/me/USB", "Usb", 102, 10, 0, reader);
    // 102 against 100 is within the tolerance, and the device properties are the same.
    EXPECT_TRUE(same.isEqual(&volume));

    reader.disks["sdc1"].internal.reset();
    VolumeItem noInternal("/media/me/USB", "Usb", 100, 10, 0, reader);
    EXPECT_EQ(noInternal.isInternal(), -1) << "stays -1 without the internal flag";
    // Sizes agree, so -1 against 0 for the internal flag decides; volume still has the 0 it read
    // before the reset.
    EXPECT_FALSE(noInternal.isEqual(&volume));

    VolumeItem unknown("/nowhere", "nothing", 1, 1, 0, reader);
    EXPECT_FALSE(unknown.getDeepInfo());
    EXPECT_EQ(unknown.DADeviceProtocol(), "");
    EXPECT_EQ(unknown.isInternal(), -1);
}

TEST(VolumeItemTest, DescriptionValuesAsTextAndNumbers)
{
    VolumeItem::Description d{
        {"text", std::string("abc")}, {"odd", std::monostate{}}, {"neg", std::int64_t{-1}}, {"flag", true}};
    EXPECT_EQ(VolumeItem::getintrnlProp(d, "text"), "abc");
    // A key that is present with a value that has no text form gives this fixed text, while a
    // missing key gives an empty string.
    EXPECT_EQ(VolumeItem::getintrnlProp(d, "odd"), "Not available");
    EXPECT_EQ(VolumeItem::getintrnlProp(d, "missing"), "");
    // The 7 shows that a failed lookup leaves the output untouched.
    std::int64_t v = 7;
    EXPECT_FALSE(VolumeItem::getintrnlPropLong(d, "missing", &v));
    EXPECT_EQ(v, 7);
    EXPECT_TRUE(VolumeItem::getintrnlPropLong(d, "neg", &v));
    // The value passes through 32 unsigned bits: -1 becomes 0xFFFFFFFF, which is 4294967295 in the
    // 64-bit result.
    EXPECT_EQ(v, 0xFFFFFFFFll) << "widened without sign extension";
    // A null output pointer is allowed and turns the call into a test for a numeric value, for
    // which a bool qualifies.
    EXPECT_TRUE(VolumeItem::getintrnlPropLong(d, "flag", nullptr));
}

TEST(VolumeItemTest, TheRealSystemAnswersWithoutFailing)
{
    tdl::testsupport::TempDir dir;
    dir.file("a");
    // With no reader passed, the item asks the real system; the directory's valence is 1 for the
    // single file in it.
    VolumeItem volume(dir.path(), "no such volume name", 1, 1, 0);
    EXPECT_EQ(volume.getValence(), 1);
    EXPECT_TRUE(volume.pmodDate().has_value());
    VolumeItem root("/", "/", 1, 1, 0);
    EXPECT_TRUE(root.isBootable());
}
