#include "app/AppFactory.h"

#include "ui/pages/GroupedCategoryPresenterImpl.h"

#include "ui/pages/PageFixture.h"

#include <gtest/gtest.h>

using namespace tdl;
using namespace tdl::uitest;

namespace {

// A category without a row has no page at all; a row that makes its page for
// another category shows the wrong list; a page that fills a shared frame
// must name one, or it keeps a private frame the coordinator never replaces.
TEST(AppFactoryPageTable, EveryCategoryHasOneRowWhosePageIsMadeForIt)
{
    PageFixture f;
    for (const auto element : model::allDisplayElements) {
        SCOPED_TRACE(model::rawValue(element));
        int rows = 0;
        for (const auto& row : app::AppFactory::pageTable())
            rows += row.element == element ? 1 : 0;
        EXPECT_EQ(rows, 1);

        const auto page = f.factory->createCategoryPage(element);
        ASSERT_NE(page, nullptr);
        EXPECT_NE(page->view(), nullptr);
        const auto layout = f.factory->categoryPageLayout(element);
        if (const auto* single = dynamic_cast<const ui::DefaultCategoryWithPreviewPresenterImpl*>(page.get())) {
            EXPECT_EQ(single->element(), element);
            EXPECT_EQ(layout, ui::CategoryPageLayout::singleFiles);
        } else {
            const auto* grouped = dynamic_cast<const ui::GroupedCategoryPresenterImpl*>(page.get());
            ASSERT_NE(grouped, nullptr);
            EXPECT_EQ(grouped->element(), element);
            EXPECT_EQ(layout, ui::CategoryPageLayout::groups);
        }
    }
}

}  // namespace
