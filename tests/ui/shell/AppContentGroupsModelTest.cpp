/*
 * Checks that the sidebar's model keeps its rows in step with display items that change on their
 * own. The items are handed over with setInfos, after which the model listens to them and turns a
 * size change into dataChanged for one row. A new hand-over ends the listening to the earlier
 * items, and the end of the model ends it altogether.
 */
#include "ui/shell/AppContentGroupsModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace tdl;

namespace {

// A category's live display item: its size changes and it tells its listeners, as after a removal.
class LiveInfo final : public model::SubModelBaseDisplayInfo {
public:
    LiveInfo(model::DisplayElement element, std::int64_t size) : m_element(element), m_size(size) {}
    foundation::WeakObjects<model::SubModelBaseDisplayInfoListener>& listeners() override { return m_listeners; }
    std::int64_t size() const override { return m_size; }
    bool isScanning() const override { return false; }
    model::DisplayElement element() const override { return m_element; }
    bool isScanningEnable() const override { return true; }

    void change(std::int64_t size)
    {
        // The size is stored before the listeners are told, since they may read size() during the
        // call.
        m_size = size;
        m_listeners.forEach([this](model::SubModelBaseDisplayInfoListener& l) { l.subModelInfoChanged(*this); });
    }

private:
    foundation::WeakObjects<model::SubModelBaseDisplayInfoListener> m_listeners;
    model::DisplayElement m_element;
    std::int64_t m_size;
};

qint64 sizeOf(const ui::AppContentGroupsModel& groups, model::DisplayElement element)
{
    const auto row = groups.rowOf(ui::AppCategoryGroupType::elementType(element));
    // EXPECT, because ASSERT cannot be used in a function that returns a value. A missing row then
    // gives -1, which no test here expects as a size.
    EXPECT_TRUE(row.has_value());
    return row ? groups.index(*row).data(ui::AppContentGroupsModel::SizeRole).toLongLong() : -1;
}

}  // namespace

TEST(AppContentGroupsModelTest, ARowFollowsItsDisplayItemUntilTheNextHandOver)
{
    using model::DisplayElement;
    ui::AppContentGroupsModel groups;
    auto biggest = std::make_shared<LiveInfo>(DisplayElement::biggestFiles, 4'270'000);
    auto downloads = std::make_shared<LiveInfo>(DisplayElement::downloads, 300'000);
    groups.setInfos({{DisplayElement::biggestFiles, biggest}, {DisplayElement::downloads, downloads}});
    ASSERT_EQ(sizeOf(groups, DisplayElement::biggestFiles), 4'270'000);

    // A removal shrinks the category: only its row changes.
    QSignalSpy changed(&groups, &QAbstractItemModel::dataChanged);
    biggest->change(2'270'000);
    EXPECT_EQ(sizeOf(groups, DisplayElement::biggestFiles), 2'270'000);
    // The text uses decimal units and one decimal place: 2,270,000 bytes are 2.27 MB, shown as 2.3
    // MB.
    EXPECT_EQ(groups.index(*groups.rowOf(ui::AppCategoryGroupType::elementType(DisplayElement::biggestFiles)))
                  .data(ui::AppContentGroupsModel::SizeTextRole)
                  .toString(),
              QStringLiteral("2.3 MB"));
    // One signal for one change; index() below relies on there being an entry.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(),
              *groups.rowOf(ui::AppCategoryGroupType::elementType(DisplayElement::biggestFiles)));
    EXPECT_EQ(sizeOf(groups, DisplayElement::downloads), 300'000);

    // Items handed over before are no longer followed.
    auto next = std::make_shared<LiveInfo>(DisplayElement::biggestFiles, 1'000'000);
    groups.setInfos({{DisplayElement::biggestFiles, next}});
    // The old item still exists and still reports. If the model listened, the row would show 5
    // instead of 1,000,000.
    biggest->change(5);
    EXPECT_EQ(sizeOf(groups, DisplayElement::biggestFiles), 1'000'000);
    next->change(900'000);
    EXPECT_EQ(sizeOf(groups, DisplayElement::biggestFiles), 900'000);
}

TEST(AppContentGroupsModelTest, AnItemThatOutlivesTheModelReportsToNobody)
{
    auto biggest = std::make_shared<LiveInfo>(model::DisplayElement::biggestFiles, 10);
    {
        // The inner block ends the model while the test still holds the item, the order in which a
        // leftover listener would be called after its end.
        ui::AppContentGroupsModel groups;
        groups.setInfos({{model::DisplayElement::biggestFiles, biggest}});
    }
    biggest->change(20);  // nothing to tell: must not touch the gone model
    SUCCEED();
}
