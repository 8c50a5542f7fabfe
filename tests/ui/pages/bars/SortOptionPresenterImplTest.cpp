/*
 * Checks a pane that holds a sort order and a filter, shows both in a button title and a menu, and
 * passes choices on to a gateway and a page listener. Configuring the pane with a gateway and an
 * element starts one read for the sort and one for the filter, which the tests answer by hand
 * through the fake gateway. Answers, menu choices and outside notices differ in what they write
 * back and whom they tell, and the tests pin that down. Before it is configured the pane sends
 * nothing.
 */
#include "ui/pages/bars/SortOptionPresenterImpl.h"

#include "ui/views/buttons/CustomButton.h"

#include "ui/pages/bars/BarsFakes.h"
#include "ui/support/Texts.h"

#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace tdl;
using namespace tdl::uitest::bars;
using model::AppCommonSortOption;
using model::DisplayElement;
using model::SelectionFilterOption;
using ui::SortOptionViewController;
using uitest::texts;

namespace {

// Records each filter the pane announces, in order, so a test can check both the value and how
// often the page was told.
struct FilterLog final : ui::SortOptionPresenterListener {
    void selectionOptionDidChange(ui::SortOptionPresenter& presenter, SelectionFilterOption option) override
    {
        told.push_back(option);
        lastPresenter = &presenter;
    }
    // Returns the log and leaves it empty, so the next check sees just what was told since this
    // call.
    std::vector<SelectionFilterOption> take() { return std::exchange(told, {}); }
    std::vector<SelectionFilterOption> told;
    // Held for comparing addresses; the log itself does not call through it.
    ui::SortOptionPresenter* lastPresenter = nullptr;
};

using Filters = std::vector<SelectionFilterOption>;

// Adds the listener before any configure call, so the page also hears the first filter answer. The
// view is shown so the button can take mouse clicks and open its menu.
struct PaneFixture : BarsFixture {
    PaneFixture()
    {
        pane->listeners().add(page);
        pane->view()->resize(300, 43);
        pane->view()->show();
    }
    SortOptionViewController& vc() const { return pane->viewController(); }
    QString title() const { return vc().sortButton().title(); }
    // Clicks the button and answers the checked items of the menu it opened.
    QStringList checkedItems() const
    {
        // The click returns with the menu open, so its items can be read at once. The menu is
        // hidden again before returning, so that a popup left open cannot catch the next click.
        // The result follows menu order: the sort item comes before the filter item.
        QTest::mouseClick(&vc().sortButton(), Qt::LeftButton);
        QMenu& menu = vc().sortMenu();
        EXPECT_TRUE(menu.isVisible());
        QStringList checked;
        for (QAction* action : menu.actions())
            if (action->isChecked())
                checked << action->text();
        menu.hide();
        return checked;
    }
    // Finds an item by its exact text. Callers trigger the result straight away, so the text must
    // be one the menu holds; a miss is recorded as a failure and gives null.
    QAction* item(const QString& text) const
    {
        for (QAction* action : vc().sortMenu().actions())
            if (action->text() == text)
                return action;
        ADD_FAILURE() << text.toStdString();
        return nullptr;
    }
    // A configured pane whose two reads have been answered.
    void configure(DisplayElement element, AppCommonSortOption sort, SelectionFilterOption filter)
    {
        // The reads have to be started before the gateway can answer them. After this the page log
        // already holds the answered filter and the gateway one sort write, so tests that count
        // later effects must clear those first.
        pane->configure(gateway, element);
        gateway->answerSort(sort);
        gateway->answerSelection(filter);
        queue->runUntilIdle();
    }

    std::shared_ptr<ui::SortOptionPresenterImpl> pane = ui::SortOptionPresenterImpl::create();
    std::shared_ptr<FilterLog> page = std::make_shared<FilterLog>();
};

TEST(SortOption, AFreshPaneSortsBySizeShowsAllAndSendsNothing)
{
    PaneFixture f;
    EXPECT_EQ(f.title(), QStringLiteral("Sort by Size"));
    EXPECT_EQ(f.checkedItems(), (QStringList{QStringLiteral("Size: Large to Small"), QStringLiteral("Show All")}));
    QStringList items;
    // The separator is written as "-", so the comparison also fixes where the sort items end and
    // the filter items begin.
    for (QAction* action : f.vc().sortMenu().actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(
        items,
        texts({"Size: Large to Small", "Size: Small to Large", "Name: A to Z", "Name: Z to A", "Date: Newest to Oldest",
               "Date: Oldest to Newest", "Sort by Kind", "-", "Show All", "Show Selected"}));
    // With no gateway configured, the choices and the re-read have nowhere to go, so the read and
    // write logs stay empty.
    f.item(QStringLiteral("Name: A to Z"))->trigger();
    f.item(QStringLiteral("Show Selected"))->trigger();
    f.pane->updateSelectionOption();
    EXPECT_TRUE(f.gateway->sortWrites.empty());
    EXPECT_TRUE(f.gateway->selectionWrites.empty());
    EXPECT_TRUE(f.gateway->sortReads.empty());
    EXPECT_TRUE(f.gateway->selectionReads.empty());
}

TEST(SortOption, TheStoredOptionTitlesTheButtonMarksTheMenuAndIsWrittenBackOnce)
{
    struct Case {
        AppCommonSortOption sort;
        SelectionFilterOption filter;
        const char* title;
        QStringList checked;
    };
    using S = AppCommonSortOption;
    using F = SelectionFilterOption;
    // Both directions of an order share a title: sizeDescending and sizeAscending give "Sort by
    // Size", and the checked item tells them apart. A selected filter puts "Show Selected | " in
    // front, while all adds nothing.
    const std::vector<Case> cases = {
        {S::sizeDescending, F::all, "Sort by Size", texts({"Size: Large to Small", "Show All"})},
        {S::sizeAscending, F::all, "Sort by Size", texts({"Size: Small to Large", "Show All"})},
        {S::nameAscending, F::all, "Sort by Name", texts({"Name: A to Z", "Show All"})},
        {S::nameDescending, F::selected, "Show Selected | Sort by Name", texts({"Name: Z to A", "Show Selected"})},
        {S::dateDescending, F::all, "Sort by Date", texts({"Date: Newest to Oldest", "Show All"})},
        {S::dateAscending, F::selected, "Show Selected | Sort by Date",
         texts({"Date: Oldest to Newest", "Show Selected"})},
        {S::kind, F::all, "Sort by Kind", texts({"Sort by Kind", "Show All"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.title) + " " + std::to_string(static_cast<int>(c.sort)));
        PaneFixture f;
        f.configure(DisplayElement::downloads, c.sort, c.filter);
        EXPECT_EQ(f.title(), QString::fromUtf8(c.title));
        EXPECT_EQ(f.checkedItems(), c.checked);
        // Answering the sort read writes the same value back once. The filter answer is told to
        // the page and not written.
        EXPECT_EQ(f.gateway->sortWrites, (std::vector{std::pair{c.sort, DisplayElement::downloads}}));
        EXPECT_TRUE(f.gateway->selectionWrites.empty());
        // The page is told even when the answer is all, which a fresh pane already shows.
        EXPECT_EQ(f.page->take(), Filters{c.filter});
        EXPECT_EQ(f.page->lastPresenter, f.pane.get());
    }
}

TEST(SortOption, TheTwoReadsAnswerIntoThePane)
{
    PaneFixture f;
    f.pane->configure(f.gateway, DisplayElement::screenshots);
    EXPECT_EQ(f.gateway->sortReads, std::vector{DisplayElement::screenshots});
    EXPECT_EQ(f.gateway->selectionReads, std::vector{DisplayElement::screenshots});
    // The queue is not run here, so both answers have to take effect within the calls themselves.
    f.gateway->answerSort(AppCommonSortOption::kind);
    f.gateway->answerSelection(SelectionFilterOption::selected);
    EXPECT_EQ(f.title(), QStringLiteral("Show Selected | Sort by Kind"));
    EXPECT_EQ(f.page->take(), Filters{SelectionFilterOption::selected});
}

TEST(SortOption, ChoosingASortOrderWritesItEvenWhenItIsAlreadyOn)
{
    PaneFixture f;
    f.configure(DisplayElement::biggestFiles, AppCommonSortOption::nameAscending, SelectionFilterOption::all);
    // Drops the write that answering the sort read caused, so the two checked below come from the
    // menu.
    f.gateway->sortWrites.clear();
    f.item(QStringLiteral("Name: A to Z"))->trigger();
    f.item(QStringLiteral("Date: Newest to Oldest"))->trigger();
    EXPECT_EQ(f.gateway->sortWrites,
              (std::vector{std::pair{AppCommonSortOption::nameAscending, DisplayElement::biggestFiles},
                           std::pair{AppCommonSortOption::dateDescending, DisplayElement::biggestFiles}}));
    EXPECT_EQ(f.title(), QStringLiteral("Sort by Date"));
    EXPECT_EQ(f.checkedItems(), (QStringList{QStringLiteral("Date: Newest to Oldest"), QStringLiteral("Show All")}));
    // This single entry is from configure(); neither sort choice tells the page anything.
    EXPECT_EQ(f.page->take(), Filters{SelectionFilterOption::all});
}

TEST(SortOption, ChoosingAFilterTellsThePageAndTheModelOnlyWhenItChanges)
{
    PaneFixture f;
    f.configure(DisplayElement::installerPackages, AppCommonSortOption::sizeDescending, SelectionFilterOption::all);
    f.page->take();
    // The filter is already all, so this choice changes nothing and reaches neither the page nor
    // the gateway.
    f.item(QStringLiteral("Show All"))->trigger();
    EXPECT_EQ(f.page->take(), Filters{});
    EXPECT_TRUE(f.gateway->selectionWrites.empty());

    f.item(QStringLiteral("Show Selected"))->trigger();
    EXPECT_EQ(f.title(), QStringLiteral("Show Selected | Sort by Size"));
    EXPECT_EQ(f.page->take(), Filters{SelectionFilterOption::selected});
    EXPECT_EQ(f.gateway->selectionWrites,
              (std::vector{std::pair{SelectionFilterOption::selected, DisplayElement::installerPackages}}));
    EXPECT_EQ(f.checkedItems(), (QStringList{QStringLiteral("Size: Large to Small"), QStringLiteral("Show Selected")}));

    // Choosing the same item again leaves one write in total, the one from the first choice.
    f.item(QStringLiteral("Show Selected"))->trigger();
    EXPECT_EQ(f.page->take(), Filters{});
    EXPECT_EQ(f.gateway->selectionWrites.size(), 1u);
    EXPECT_EQ(f.title(), QStringLiteral("Show Selected | Sort by Size"));
}

TEST(SortOption, TagsThatNameNoOptionReadAsTheDefaults)
{
    PaneFixture f;
    f.configure(DisplayElement::biggestFiles, AppCommonSortOption::kind, SelectionFilterOption::selected);
    f.gateway->sortWrites.clear();
    // 42 matches no sort item and reads as sizeDescending. Starting from kind makes the fallback
    // visible, and it is still written like a normal choice.
    f.vc().sortMenuItemSelected(42);
    EXPECT_EQ(f.vc().sortOption(), AppCommonSortOption::sizeDescending);
    EXPECT_EQ(f.gateway->sortWrites.size(), 1u);
    // 99 likewise falls back to all, which also takes "Show Selected | " off the title.
    f.vc().filterMenuItemSelected(99);
    EXPECT_EQ(f.vc().selectionOption(), SelectionFilterOption::all);
    EXPECT_EQ(f.title(), QStringLiteral("Sort by Size"));
}

// The model tells a configured pane of a filter changed elsewhere (the main
// menu); the pane tells its page of a real change only, and writes nothing back.
TEST(SortOption, AFilterChangedElsewhereReachesTheConfiguredPaneOnly)
{
    PaneFixture configured;
    configured.configure(DisplayElement::downloads, AppCommonSortOption::sizeDescending, SelectionFilterOption::all);
    configured.page->take();
    PaneFixture unconfigured;
    // Observing starts with configure(), so this pane's gateway has no observer while the other
    // has exactly one.
    EXPECT_TRUE(unconfigured.gateway->selectionObservers.empty());
    ASSERT_EQ(configured.gateway->selectionObservers.size(), 1u);
    configured.gateway->noticeSelection(DisplayElement::downloads, SelectionFilterOption::all);
    EXPECT_EQ(configured.page->take(), Filters{}) << "no change, nothing told";
    configured.gateway->noticeSelection(DisplayElement::downloads, SelectionFilterOption::selected);
    EXPECT_EQ(configured.page->take(), Filters{SelectionFilterOption::selected});
    EXPECT_EQ(configured.title(), QStringLiteral("Show Selected | Sort by Size"));
    EXPECT_TRUE(configured.gateway->selectionWrites.empty());
    // A re-read still tells, the same filter as before included.
    configured.pane->updateSelectionOption();
    configured.gateway->answerSelection(SelectionFilterOption::selected);
    EXPECT_EQ(configured.page->take(), Filters{SelectionFilterOption::selected});
}

TEST(SortOption, AnswersForAGonePaneAreDropped)
{
    // PaneFixture would keep its pane alive for the whole test, so the plain fixture is used and
    // the inner block holds the pane's pointer.
    BarsFixture f;
    // The log outlives the pane, so anything told late would still be seen.
    auto page = std::make_shared<FilterLog>();
    {
        auto pane = ui::SortOptionPresenterImpl::create();
        pane->listeners().add(page);
        pane->configure(f.gateway, DisplayElement::duplicateFiles);
    }
    // The answers and the notices are bound to the pane; none holds it.
    f.gateway->answerSort(AppCommonSortOption::kind);
    f.gateway->answerSelection(SelectionFilterOption::selected);
    f.gateway->noticeSelection(DisplayElement::duplicateFiles, SelectionFilterOption::all);
    // Runs whatever work is still queued, so a late effect would show in the checks below.
    f.queue->runUntilIdle();
    EXPECT_EQ(page->take(), Filters{});
    EXPECT_TRUE(f.gateway->sortWrites.empty());
}

}  // namespace
