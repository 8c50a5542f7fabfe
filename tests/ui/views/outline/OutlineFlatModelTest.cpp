#include "ui/views/outline/OutlineFlatModel.h"
#include "displaylists/items/UnknownBaseListDisplayItem.h"

#include "OutlineFixtures.h"

#include "ui/support/UiTestApplication.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace tdl;
using namespace tdl::uitest;
using ui::OutlineFlatModel;

namespace {

std::shared_ptr<NamedNode> node(const char* name)
{
    return std::make_shared<NamedNode>(name);
}

std::string nameAt(const OutlineFlatModel& model, int row)
{
    auto* named = dynamic_cast<NamedNode*>(model.itemAtRow(row).get());
    return named ? named->name : "?";
}

}  // namespace

TEST(OutlineFlatModelTest, RowsOfANestedStructureFollowTheDepthFirstWalk)
{
    application();
    auto a = node("A"), a1 = node("A1"), a1x = node("A1x"), a2 = node("A2"), b = node("B"), b1 = node("B1");
    TestStructure structure({a, b});
    structure.children(a, {a1, a2}).children(a1, {a1x}).children(b, {b1});

    OutlineFlatModel model;
    model.setStructure(&structure);
    ASSERT_EQ(model.numberOfRows(), 6);
    const std::vector<std::string> order{"A", "A1", "A1x", "A2", "B", "B1"};
    const std::vector<int> levels{0, 1, 2, 1, 0, 1};
    const std::vector<int> parents{-1, 0, 1, 0, -1, 4};
    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(nameAt(model, row), order[static_cast<std::size_t>(row)]);
        EXPECT_EQ(model.rowAt(row)->level, levels[static_cast<std::size_t>(row)]);
        EXPECT_EQ(model.rowAt(row)->parent, parents[static_cast<std::size_t>(row)]);
        EXPECT_EQ(model.rowForItem(model.itemAtRow(row).get()), row);
        // The tree the view sees agrees with the flat rows.
        const QModelIndex index = model.indexOfRow(row);
        EXPECT_EQ(OutlineFlatModel::rowOfIndex(model.parent(index)), parents[static_cast<std::size_t>(row)]);
        EXPECT_EQ(model.index(index.row(), 0, model.parent(index)), index);
    }
    EXPECT_EQ(model.numberOfChildren(nullptr), 2);
    EXPECT_EQ(model.numberOfChildren(a.get()), 2);
    EXPECT_EQ(model.numberOfChildren(a1x.get()), 0);
    EXPECT_EQ(model.rowForItem(node("stranger").get()), -1);

    // A structure change is a reset: the new shape, nothing patched.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    structure.children(a, {});
    model.reload();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model.numberOfRows(), 3);
}

TEST(OutlineFlatModelTest, AStructureThatRepeatsAnItemBelowItselfEnds)
{
    application();
    auto loop = node("loop");
    TestStructure structure({loop});
    structure.children(loop, {loop});
    OutlineFlatModel model;
    model.setStructure(&structure);
    EXPECT_EQ(model.numberOfRows(), 2);  // the repeat gets a row but is not walked into
    // A child the structure cannot give becomes a placeholder row.
    TestStructure gaps({nullptr, node("x")});
    model.setStructure(&gaps);
    ASSERT_EQ(model.numberOfRows(), 2);
    EXPECT_NE(dynamic_cast<displaylists::UnknownBaseListDisplayItem*>(model.itemAtRow(0).get()), nullptr);
}

TEST(OutlineFlatModelTest, AnItemsNoticeRepaintsItsRowOnly)
{
    application();
    DisplayItemsMaker maker;
    auto first = maker.file("/data/a.txt");
    auto second = maker.file("/data/b.txt");
    TestStructure structure({first, second});
    OutlineFlatModel model;
    model.setStructure(&structure);

    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    auto content = second->content();
    content.selected = true;
    second->setContent(content);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(OutlineFlatModel::rowOfIndex(changes.at(0).at(0).value<QModelIndex>()), 1);
    EXPECT_EQ(OutlineFlatModel::rowOfIndex(changes.at(0).at(1).value<QModelIndex>()), 1);
    EXPECT_EQ(resets.count(), 0);

    // Rows of an earlier walk no longer reach the model.
    TestStructure other({first});
    model.setStructure(&other);
    changes.clear();
    second->setContent(content);
    EXPECT_EQ(changes.count(), 0);
}
