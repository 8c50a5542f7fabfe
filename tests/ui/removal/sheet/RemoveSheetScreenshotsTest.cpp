/*
 * Takes the sheet through the states of a removal and saves a picture of each: confirmation in
 * both modes, progress, results with a failed row explained, and the two folder arrangements. The
 * tests play the model, reporting figures and handing rebuilt lists to the completions that the
 * sheet left with the listener. Pictures of the sheet go through picture(), which first delivers
 * the layout requests that a running event loop would have handled.
 */
#include "RemoveSheetHarness.h"

#include "model/app/AppErrors.h"
#include "ui/removal/cells/RemoveItemCellPainter.h"
#include "ui/removal/popover/RemoveErrorViewController.h"
#include "ui/removal/presenters/RemoveTablePresenterImpl.h"
#include "ui/removal/table/RemoveTableViewConfig.h"
#include "ui/support/Screenshots.h"
#include "ui/views/outline/CommonOutlineView.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace tdl;
using namespace tdl::uitest;
using model::ContinuousUnfailableActionState;
using removal::RemoveItemState;
using removal::RemoveListView;

namespace {

// Rows like a home folder's: a few pictures and documents in two folders.
std::vector<std::shared_ptr<FakeRemoveRow>> homeRows()
{
    return {std::make_shared<FakeRemoveRow>("/home/ann/Pictures/2023/beach.jpg", 4'812'000),
            std::make_shared<FakeRemoveRow>("/home/ann/Pictures/2023/beach copy.jpg", 4'812'000),
            std::make_shared<FakeRemoveRow>("/home/ann/Downloads/setup-1.2.run", 58'300'000),
            std::make_shared<FakeRemoveRow>("/home/ann/Downloads/report (1).pdf", 912'000),
            std::make_shared<FakeRemoveRow>("/home/ann/Documents/notes.txt", 12'400)};
}

struct ScreenshotSheet : RemoveSheetHarness {
    ScreenshotSheet()
    {
        // The base constructor has already shown a list of sampleRows, so new rows alone change
        // nothing: the list has to be made again and set on the presenter.
        rows = homeRows();
        list = makeList(RemoveListView::plane);
        // The sum of the five sizes in homeRows. makeList fills in 1200 bytes and 3 files, and the
        // fake derives no figure from its rows.
        list->size = 68'848'400;
        list->count = 5;
        presenter->setRemoveList(list);
        sheet().resize(760, 560);
    }
};

// Lays the sheet out as the event loop would before it paints, then takes the picture.
bool picture(ScreenshotSheet& h, const QString& name)
{
    // A child's new size asks its parent's layout again: one pass per level.
    for (int level = 0; level < 4; ++level)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return saveScreenshot(h.sheet(), name);
}

}  // namespace

TEST(RemoveSheetScreenshots, ThePermanentMode)
{
    ScreenshotSheet h;
    h.defaults->setObject("removeMode", foundation::StoredValue(std::int64_t(1)));
    // Storing the mode does not redraw the sheet; the announcement makes it read the setting
    // again.
    h.list->announce();
    EXPECT_TRUE(picture(h, QStringLiteral("remove-sheet-confirm-permanently")));
}

TEST(RemoveSheetScreenshots, BeforeDuringAndAfterARun)
{
    ScreenshotSheet h;
    EXPECT_TRUE(picture(h, QStringLiteral("remove-sheet-confirm")));

    h.click(h.sheet().buttonRight());
    h.report(ContinuousUnfailableActionState::inProgress(0.4));
    EXPECT_TRUE(picture(h, QStringLiteral("remove-sheet-removing")));

    const auto error = model::AppErrors::makeError(
        model::AppErrors::removalFailureCode,
        "Changed Since Scan\nThe file \u201csetup-1.2.run\u201d in the folder Downloads was not moved to Trash "
        "because it changed since the scan: its size is not the same.\n",
        std::nullopt);
    // Index 2 is setup-1.2.run, the file named in the error. The states must be set before
    // makeList, because the new list groups its rows while it is constructed.
    for (std::size_t i = 0; i < h.rows.size(); ++i)
        h.rows[i]->setState(i == 2 ? RemoveItemState::failed(error) : RemoveItemState::removed());
    auto results = h.makeList(RemoveListView::plane);
    results->runState = ContinuousUnfailableActionState::completed();
    results->removed = 4;
    results->failed = 1;
    // The total without the failed file: 68,848,400 less 58,300,000.
    results->size = 10'548'400;
    results->count = 4;
    // The old list reports the end of the run, and the sheet then asks for a new list through the
    // main queue. Without settle() there would be no completion to hand the results to.
    h.report(ContinuousUnfailableActionState::completed(), 4, 1);
    h.settle();
    ASSERT_FALSE(h.listener->completions.empty());
    h.listener->completions.back()(results);
    EXPECT_TRUE(picture(h, QStringLiteral("remove-sheet-results")));

    // The failed row's mark explains the failure.
    auto& outline = h.outline();
    // Found by pointer, which works because the results list shares its row objects with h.rows.
    const int row = outline.rowForItem(h.rows[2].get());
    ASSERT_GE(row, 0);
    auto* cell = dynamic_cast<ui::RemoveItemCellPainter*>(
        h.presenter->tablePresenter().config().view(outline.itemAtRow(row), outline));
    ASSERT_NE(cell, nullptr);
    // The mark is painted by the cell and is not a widget, so the click goes to the outline's
    // viewport at the centre of the mark's rectangle.
    QTest::mouseClick(outline.viewport(), Qt::LeftButton, {}, cell->stateButtonRect(outline.rectOfRow(row)).center());
    ui::RemoveErrorViewController* popover = cell->stateButton().popover();
    ASSERT_NE(popover, nullptr);
    EXPECT_TRUE(popover->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_TRUE(saveScreenshot(*popover, QStringLiteral("remove-sheet-failure-popover")));
}

TEST(RemoveSheetScreenshots, TheFolderArrangementsBeforeARun)
{
    ScreenshotSheet h;
    for (const auto& [mode, name] : {std::pair{RemoveListView::folders, QStringLiteral("remove-sheet-folders")},
                                     std::pair{RemoveListView::outline, QStringLiteral("remove-sheet-outline")}}) {
        h.click(h.sheet().viewModeSegment(mode));
        auto rebuilt = h.makeList(mode);
        rebuilt->size = 68'848'400;
        rebuilt->count = 5;
        // No settle() is needed: a click on a segment asks the listener at once, unlike the end of
        // a run.
        h.listener->completions.back()(rebuilt);
        EXPECT_TRUE(picture(h, name));
    }
}
