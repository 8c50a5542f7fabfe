#include "filetree/tree/FileAgeBuckets.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace tdl::filetree;
using namespace std::chrono;

namespace {

system_clock::time_point utc(int y, unsigned m, unsigned d, int hh = 0)
{
    return sys_days{year{y} / month{m} / day{d}} + hours{hh};
}

std::int64_t unixSeconds(system_clock::time_point t)
{
    return duration_cast<seconds>(t.time_since_epoch()).count();
}

}  // namespace

TEST(FileAgeBucketsTest, UnixTimesMapOntoThe1904ScaleExactlyAndBeyond2040)
{
    EXPECT_EQ(UTCDateTime::fromUnixSeconds(0).seconds(), 2082844800);
    // 2041-01-01: more than 32 bits of seconds since 1904; must not wrap.
    auto t2041 = unixSeconds(utc(2041, 1, 1));
    UTCDateTime r = UTCDateTime::fromUnixSeconds(t2041);
    EXPECT_EQ(r.highSeconds, 1);
    EXPECT_EQ(r.seconds(), t2041 + 2082844800);
}

TEST(FileAgeBucketsTest, AgeBucketsAtTheirBoundaries)
{
    // "Now" is 2024-03-15 12:00 UTC: one month later is 2024-04-15 (31 days),
    // three months 2024-06-15 (92 days), six 2024-09-15 (184 days), a year 365 days.
    auto now = utc(2024, 3, 15, 12);
    FileAgeBuckets manager(now);
    ASSERT_EQ(manager.secondsIn1Month(), 31 * 86400);
    ASSERT_EQ(manager.secondsIn3Months(), 92 * 86400);
    ASSERT_EQ(manager.secondsIn6Months(), 184 * 86400);
    ASSERT_EQ(manager.secondsIn1Year(), 365 * 86400);

    struct Case {
        std::int64_t age;
        int bucket;
    } cases[] = {
        {-3600, 0},           {0, 0},           {604799, 0},           {604800, 1},
        {1209599, 1},         {1209600, 2},     {31 * 86400 - 1, 2},   {31 * 86400, 3},
        {92 * 86400 - 1, 3},  {92 * 86400, 4},  {184 * 86400 - 1, 4},  {184 * 86400, 5},
        {365 * 86400 - 1, 5}, {365 * 86400, 6}, {20 * 366 * 86400, 6},
    };
    for (const auto& c : cases) {
        auto mtime = unixSeconds(now) - c.age;
        EXPECT_EQ(manager.timeCodeForUnixSeconds(mtime), c.bucket) << "age " << c.age;
    }
    EXPECT_EQ(manager.getTimeCodeU(UTCDateTime{}), 0) << "the zero record";
    EXPECT_EQ(manager.timeCodeForUnixSeconds(0), 0) << "unknown time";
}

TEST(FileAgeBucketsTest, AgesAreMeasuredFromEachScanAndNotTwoHoursOff)
{
    auto file = unixSeconds(utc(2024, 1, 1));
    // Exactly one week old at the first scan: bucket 1, not 0 (an offset that
    // adds two hours would make the age look 2 h shorter).
    FileAgeBuckets firstScan(utc(2024, 1, 8));
    EXPECT_EQ(firstScan.timeCodeForUnixSeconds(file), 1);
    // A later scan in the same process sees the file older.
    FileAgeBuckets laterScan(utc(2024, 3, 1));
    EXPECT_EQ(laterScan.timeCodeForUnixSeconds(file), 3);
    // Scans after 2040 still work.
    FileAgeBuckets scan2041(utc(2041, 1, 8));
    EXPECT_EQ(scan2041.timeCodeForUnixSeconds(unixSeconds(utc(2041, 1, 1))), 1);
}

TEST(FileAgeBucketsTest, MonthSpansClampToTheEndOfShorterMonths)
{
    FileAgeBuckets manager(utc(2023, 1, 31));
    EXPECT_EQ(manager.secondsIn1Month(), 28 * 86400);  // to 2023-02-28
    EXPECT_EQ(manager.secondsIn1Year(), 365 * 86400);
}
