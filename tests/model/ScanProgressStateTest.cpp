/*
 * Fixes the behaviour of the value types that report how a scan is going: which states count as
 * running, when two states are equal, the texts built from counts, and the weights and order of
 * the computation steps. The tests build values directly and compare the results, with no fixture,
 * executor or shared mutable state, so they do not depend on each other's order. Expected texts
 * and numbers are literals, so a change of wording, weight or order in the model needs a matching
 * change here.
 */
#include "model/progress/ScanProgressState.h"

#include "model/progress/ComputationType.h"
#include "model/progress/ItemsProcessStateData.h"
#include "model/progress/Progress.h"
#include "model/progress/ProgressDescriptor.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace tdl::model {
namespace {

// Written out by hand and looped over by two tests below; a new reason that is not added here is
// covered by neither loop.
constexpr ScanCanceledReason allReasons[] = {ScanCanceledReason::noSelectedCategories,
                                             ScanCanceledReason::noDirectoriesForScan, ScanCanceledReason::userCanceled,
                                             ScanCanceledReason::cantAccessUserHomeFolder,
                                             ScanCanceledReason::noAccessibleFolders};

TEST(ScanProgressStateTest, IsInProgressPerCase)
{
    struct Row {
        ScanProgressState state;
        bool inProgress;
    };
    // Finishing at 1.0 still counts as running, so a full progress bar alone does not mean that
    // the scan has ended.
    std::vector<Row> rows = {
        {ScanProgressState::inProgress({0.5F, "x", std::nullopt}), true},
        {ScanProgressState::finishingScanProcess({1.0F, "Finishing scanning process", std::nullopt}), true},
        {ScanProgressState::busy(), true},
        {ScanProgressState::initial(), false},
        {ScanProgressState::processingNotExistPaths(), false},
        {ScanProgressState::finished(), false},
    };
    for (ScanCanceledReason reason : allReasons)
        rows.push_back({ScanProgressState::canceled(reason), false});
    for (const Row& row : rows)
        EXPECT_EQ(row.state.isInProgress(), row.inProgress) << static_cast<int>(row.state.kind());
}

TEST(ScanProgressStateTest, Equality)
{
    // The payload takes no part in equality: fraction, text and the optional detail all differ
    // here, yet the states are equal.
    EXPECT_EQ(ScanProgressState::inProgress({0.1F, "a", std::nullopt}),
              ScanProgressState::inProgress({0.9F, "b", "c"}));
    EXPECT_EQ(ScanProgressState::finishingScanProcess({0.1F, "a", std::nullopt}),
              ScanProgressState::finishingScanProcess({0.2F, "a", std::nullopt}));
    EXPECT_FALSE(ScanProgressState::busy() == ScanProgressState::initial());
    // Both sides carry the same default payload, so only the kind can make them differ.
    EXPECT_FALSE(ScanProgressState::inProgress({}) == ScanProgressState::finishingScanProcess({}));
    for (ScanCanceledReason a : allReasons) {
        // Covers each ordered pair, 25 in all, of which the 5 on the diagonal must be equal.
        for (ScanCanceledReason b : allReasons)
            EXPECT_EQ(ScanProgressState::canceled(a) == ScanProgressState::canceled(b), a == b);
        EXPECT_EQ(ScanProgressState::canceled(a).canceledReason(), a);
        EXPECT_FALSE(ScanProgressState::canceled(a) == ScanProgressState::finished());
    }
    EXPECT_EQ(static_cast<int>(ScanCanceledReason::noAccessibleFolders), 4);
}

TEST(ProgressDescriptorTest, Texts)
{
    // The total comes first here and the processed count second, the reverse of
    // ItemsProcessStateData below, where (5, 3) reads as 5 out of 3.
    EXPECT_EQ(ProcessingProgressDescriptor(10, 3).progressDescription(), "Processed 3 out of 10");
    EXPECT_EQ(ItemsProcessStateData(0, 0).progressDescription(), "Processed 0 out of 0");
    // The counts are printed as given: nothing is clamped when processed exceeds the total or the
    // total is negative.
    EXPECT_EQ(ItemsProcessStateData(5, 3).progressDescription(), "Processed 5 out of 3");
    EXPECT_EQ(ItemsProcessStateData(1234567, -1).progressDescription(), "Processed 1234567 out of -1");
    EXPECT_EQ(StaticProgressDescriptor("Making groups").progressDescription(), "Making groups");
}

TEST(ProgressDescriptorTest, ProgressEquality)
{
    EXPECT_EQ(Progress::inProgress(0.5), Progress::inProgress(0.5));
    EXPECT_FALSE(Progress::inProgress(0.5) == Progress::inProgress(0.6));
    // A fraction of 1.0 is still "in progress"; the finished value is distinct and is not reached
    // by counting up.
    EXPECT_FALSE(Progress::inProgress(1.0) == Progress::finished());
    EXPECT_EQ(Progress::finished(), Progress::finished());
}

TEST(ComputationTypeTest, WeightsTextsAndOrder)
{
    const auto& all = ComputationType::allCases();
    // Weights are relative shares, not percentages: they add up to 121.961, and the tolerance
    // absorbs the rounding of repeated addition.
    const double sum =
        std::accumulate(all.begin(), all.end(), 0.0, [](double s, ComputationType t) { return s + t.weight(); });
    EXPECT_NEAR(sum, 121.961, 1e-9);
    // Positions 0, 4 and 10 pin the order of the list, which a reordering in the model would
    // break.
    EXPECT_EQ(all[0], ComputationType::scanDirectories());
    EXPECT_EQ(all[4], ComputationType::calculation(DisplayElement::biggestFiles));
    EXPECT_EQ(all[10], ComputationType::calculation(DisplayElement::photosessions));
    EXPECT_EQ(ComputationType::scanDirectories().userDisplayName(), "Searching for files");
    EXPECT_EQ(ComputationType::calculation(DisplayElement::photosessions).userDisplayName(),
              "Searching for photo series files");
    EXPECT_EQ(ComputationType::buildingDuplicates().userDisplayName(), "Searching for duplicate files");
    EXPECT_FALSE(ComputationType::calculation(DisplayElement::downloads) ==
                 ComputationType::calculation(DisplayElement::screenshots));
    EXPECT_FALSE(ComputationType::sameNames() == ComputationType::calculation(DisplayElement::sameNameFiles));
}

}  // namespace
}  // namespace tdl::model
