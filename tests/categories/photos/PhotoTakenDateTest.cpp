/*
 * Reads the taken date from files whose names say little about their content, and from paths that
 * must yield none. Each case loads one path through the real file reader and compares both the
 * success flag and the date.
 */
#include "categories/photos/PhotoTakenDate.h"

#include "PhotoTestSupport.h"
#include "platform/linux/PosixFileContentReader.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace tdl::categories {
namespace {

using namespace testing;
using testsupport::TempDir;

TEST(PhotoTakenDateTest, JpegFirstThenHeifWhateverTheExtension)
{
    TempDir dir;
    dir.fileWithContent("jpeg.heic", fixtureBytes("mm.jpg"));
    dir.fileWithContent("heif.jpg", fixtureBytes("mm.heic"));
    dir.fileWithContent("plain.jpg", fixtureBytes("noexif.jpg"));
    dir.fileWithContent("empty.jpg", "");
    dir.fifo("pipe.jpg");
    // The target is a photo with a date, so an empty result shows that the link was not followed.
    dir.symlink(fixturePath("ii.jpg"), "link.jpg");
    struct Case {
        const char* name;
        bool loaded;
        std::optional<Date> expected;
    } cases[] = {
        {"jpeg.heic", true, localTime(2019, 5, 4, 13, 45, 10)},
        {"heif.jpg", true, localTime(2021, 11, 20, 8, 15, 43)},
        {"plain.jpg", false, std::nullopt},
        {"empty.jpg", false, std::nullopt},
        {"pipe.jpg", false, std::nullopt},  // refused before a byte is read: no blocking open
        {"link.jpg", false, std::nullopt},  // a link is not followed
        {"missing.jpg", false, std::nullopt},
    };
    auto files = std::make_shared<const platform::PosixFileContentReader>();
    for (const auto& c : cases) {
        PhotoTakenDate picture(dir.pathOf(c.name), files);
        // Loading comes first because creationDate reports what it found; after a failed load the
        // date has to be empty.
        EXPECT_EQ(picture.loadFromExif(), c.loaded) << c.name;
        EXPECT_EQ(picture.creationDate(), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace tdl::categories
