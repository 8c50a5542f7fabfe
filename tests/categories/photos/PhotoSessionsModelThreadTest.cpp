/*
 * Checks the progress reports and the number of date readings when photos are read in parallel.
 * PhotoScan supplies both records: ProgressLog collects the reports and CountingPhotoDates counts
 * the readings. The tests look at them as soon as build returns, so they rely on all the work
 * being finished by then.
 */
#include "categories/photos/PhotoSessionsModel.h"

#include "PhotoSessionsTestSupport.h"

#include <gtest/gtest.h>

// The dates are read on four threads at once; the progress reports and the
// counter are serialised.

namespace tdl::categories {
namespace {

using namespace testing;

TEST(PhotoSessionsModelThreadTest, ProgressRisesToMakingGroupsThenFinished)
{
    PhotoScan scan;
    for (int i = 0; i < 4; ++i)
        scan.photo("p" + std::to_string(i) + ".jpg", jpegTakenAt(i * 10));
    scan.build();
    // Four photos make five steps of 0.2 each. The fourth step is reported as "Making groups" in
    // place of "Processed 4 out of 4", and the fifth closes at 1.0. The odd 0.6000000000000001 is
    // what 3 * 0.2 gives in a double.
    const std::vector<std::pair<double, std::string>> expected{{0.2, "Processed 1 out of 4"},
                                                               {0.4, "Processed 2 out of 4"},
                                                               {0.6000000000000001, "Processed 3 out of 4"},
                                                               {0.8, "Making groups"},
                                                               {1.0, "Finished"}};
    ASSERT_EQ(scan.progress->reports.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_DOUBLE_EQ(scan.progress->reports[i].first, expected[i].first) << i;
        EXPECT_EQ(scan.progress->reports[i].second, expected[i].second) << i;
    }
    EXPECT_EQ(scan.dates->readings.load(), 4);
    // The model is reset but gets the same tree again, so the count can stay at 4 only if the
    // dates outlive the reset.
    scan.build();
    EXPECT_EQ(scan.dates->readings.load(), 4) << "each photo's date is read once and kept with its tree item";
}

TEST(PhotoSessionsModelThreadTest, ManyPhotosAreEachReadOnce)
{
    PhotoScan scan;
    // 40 photos: sessions of four, 10 s apart inside, 100 s between them.
    for (int i = 0; i < 40; ++i)
        scan.photo("p" + std::to_string(i) + (i % 2 ? ".jpg" : ".heic"),
                   i % 2 ? jpegTakenAt((i / 4) * 100 + (i % 4) * 10) : heicTakenAt((i / 4) * 100 + (i % 4) * 10),
                   "f" + std::to_string(i % 3));
    scan.build();
    // Photo i is taken at (i / 4) * 100 + (i % 4) * 10 seconds: photo 7 at 130 s and photo 8 at
    // 200 s. That gap of 70 s is past the session limit, so 40 photos give 10 sessions.
    EXPECT_EQ(scan.dates->readings.load(), 40);
    EXPECT_EQ(scan.sessions().size(), 10u);
    std::size_t photos = 0;
    scan.model->forEachGroup([&](const auto& group) { photos += group->count(); });
    EXPECT_EQ(photos, 40u);
    // 39 "Processed" reports plus the two closing ones, which the loop below leaves out by
    // stopping at i + 2.
    ASSERT_EQ(scan.progress->reports.size(), 41u);
    for (std::size_t i = 0; i + 2 < scan.progress->reports.size(); ++i)
        EXPECT_EQ(scan.progress->reports[i].second, "Processed " + std::to_string(i + 1) + " out of 40");
}

}  // namespace
}  // namespace tdl::categories
