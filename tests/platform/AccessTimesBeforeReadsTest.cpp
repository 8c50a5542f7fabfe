#include "platform/api/AccessTimesBeforeReads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tdl::platform {
namespace {

using Date = AccessTimesBeforeReads::Date;

Date at(int seconds)
{
    return Date(std::chrono::seconds(seconds));
}

// One step of a case: a read of ours starting or ending with the file's
// access time then, or the info pane asking with the file's time now.
struct Step {
    enum Kind {
        starts,
        ends,
        shows
    } kind;
    int time;
    int expected = 0;  // shows: the time shown
};

struct OrderCase {
    const char* what;
    std::vector<Step> steps;
};

// What "last opened" shows in every order of our reads, someone else's and
// the pane's question; times in seconds.
TEST(AccessTimesBeforeReadsTest, ShowsTheTimeBeforeOurReadsUntilSomeoneElseOpensTheFile)
{
    const OrderCase cases[] = {
        {"never read by us: the fresh time", {{Step::shows, 5, 5}}},
        {"asked before, during and after one read",
         {{Step::shows, 1, 1},
          {Step::starts, 1},
          {Step::shows, 1, 1},
          {Step::shows, 9, 1},
          {Step::ends, 9},
          {Step::shows, 9, 1}}},
        {"a second read of ours (a rescan after a preview)",
         {{Step::starts, 1}, {Step::ends, 9}, {Step::starts, 9}, {Step::ends, 20}, {Step::shows, 20, 1}}},
        {"opened by someone else after our read", {{Step::starts, 1}, {Step::ends, 9}, {Step::shows, 12, 12}}},
        {"opened by someone else between two reads of ours",
         {{Step::starts, 1}, {Step::ends, 9}, {Step::starts, 12}, {Step::ends, 15}, {Step::shows, 15, 12}}},
        {"opened by someone else, asked, then read by us again",
         {{Step::starts, 1},
          {Step::ends, 9},
          {Step::shows, 12, 12},
          {Step::starts, 12},
          {Step::ends, 15},
          {Step::shows, 15, 12}}},
        {"two reads at once (a preview during the duplicate search)",
         {{Step::starts, 1},
          {Step::starts, 9},
          {Step::ends, 9},
          {Step::shows, 9, 1},
          {Step::ends, 9},
          {Step::shows, 9, 1}}},
        {"a read that left the time as it was", {{Step::starts, 1}, {Step::ends, 1}, {Step::shows, 30, 30}}},
    };
    const FileIdentity file{(std::uint64_t{8} << 32) | 1, 42};
    for (const auto& c : cases) {
        AccessTimesBeforeReads::clear();
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            switch (step.kind) {
            case Step::starts: AccessTimesBeforeReads::readStarts(file, at(step.time)); break;
            case Step::ends: AccessTimesBeforeReads::readEnded(file, at(step.time)); break;
            case Step::shows:
                EXPECT_EQ(AccessTimesBeforeReads::shown(file, at(step.time)), at(step.expected))
                    << c.what << ", step " << i;
                break;
            }
        }
    }
    AccessTimesBeforeReads::clear();
}

// Only the files whose time our reads moved stay in the table, each apart
// from the others (another inode, or the same inode on another device).
TEST(AccessTimesBeforeReadsTest, KeepsOnlyTheFilesOurReadsMovedEachByItsIdentity)
{
    AccessTimesBeforeReads::clear();
    const FileIdentity moved{1, 10};
    const FileIdentity untouched{1, 11};
    const FileIdentity otherDevice{2, 10};
    AccessTimesBeforeReads::readStarts(moved, at(1));
    AccessTimesBeforeReads::readStarts(untouched, at(3));
    AccessTimesBeforeReads::readEnded(moved, at(9));
    AccessTimesBeforeReads::readEnded(untouched, at(3));
    EXPECT_EQ(AccessTimesBeforeReads::size(), 1u);
    EXPECT_EQ(AccessTimesBeforeReads::shown(moved, at(9)), at(1));
    EXPECT_EQ(AccessTimesBeforeReads::shown(untouched, at(9)), at(9));
    EXPECT_EQ(AccessTimesBeforeReads::shown(otherDevice, at(9)), at(9));
    // Someone else's read: the entry has nothing left to tell.
    EXPECT_EQ(AccessTimesBeforeReads::shown(moved, at(50)), at(50));
    EXPECT_EQ(AccessTimesBeforeReads::size(), 0u);
    // An end without a start (the table cleared meanwhile) adds nothing.
    AccessTimesBeforeReads::readEnded(moved, at(60));
    EXPECT_EQ(AccessTimesBeforeReads::size(), 0u);
}

}  // namespace
}  // namespace tdl::platform
