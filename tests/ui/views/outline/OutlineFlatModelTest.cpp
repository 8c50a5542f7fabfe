#include "ui/views/outline/OutlineFlatModel.h"
#include "displaylists/items/UnknownBaseListDisplayItem.h"
#include "ui/views/outline/DisplayItemChangeRelay.h"

#include "OutlineFixtures.h"

#include "ui/support/UiTestApplication.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>

using namespace tdl;
using namespace tdl::uitest;
using ui::OutlineFlatModel;

namespace {

std::shared_ptr<NamedNode> node(const char* name)
{
    return std::make_shared<NamedNode>(name);
}

// Collects what Qt's model tester reports while it lives; the tester reports
// by warnings in this mode, so a fault fails the test instead of ending the
// program.
class ModelTesterComplaints {
public:
    ModelTesterComplaints() { s_previous = qInstallMessageHandler(&ModelTesterComplaints::collect); }
    ~ModelTesterComplaints()
    {
        qInstallMessageHandler(s_previous);
        s_complaints.clear();
    }
    const QStringList& all() const { return s_complaints; }

private:
    static void collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (type != QtDebugMsg && qstrcmp(context.category, "qt.modeltest") == 0)
            s_complaints << message;
        else if (s_previous)
            s_previous(type, context, message);
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline QStringList s_complaints;
};

// Every row as if on screen: their items' notices reach the model.
void watchEveryRow(const OutlineFlatModel& model)
{
    for (int row = 0; row < model.numberOfRows(); ++row)
        model.watchRow(row);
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
        // The view sees the same rows as one flat list.
        const QModelIndex index = model.indexOfRow(row);
        EXPECT_EQ(model.index(row, 0), index);
        EXPECT_FALSE(index.parent().isValid());
    }
    EXPECT_EQ(model.numberOfChildren(nullptr), 2);
    EXPECT_EQ(model.rowOfRoot(1), 4);
    EXPECT_EQ(model.rowOfRoot(2), -1);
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

TEST(OutlineFlatModelTest, EveryRowOfAWideStructureIsFoundByItsItem)
{
    application();
    // Two sections of many rows: far more rows than roots, so the table that
    // finds an item's row must grow during the walk.
    auto first = node("first"), second = node("second");
    std::vector<std::shared_ptr<displaylists::BaseListDisplayItem>> a, b;
    for (int i = 0; i < 300; ++i)
        (i % 3 ? a : b).push_back(node("row"));
    TestStructure structure({first, second});
    structure.children(first, a).children(second, b);
    OutlineFlatModel model;
    model.setStructure(&structure);
    ASSERT_EQ(model.numberOfRows(), 302);
    for (int row = 0; row < model.numberOfRows(); ++row)
        ASSERT_EQ(model.rowForItem(model.itemAtRow(row).get()), row) << row;
    EXPECT_EQ(model.rowForItem(node("stranger").get()), -1);
    EXPECT_EQ(model.rowForItem(nullptr), -1);
    EXPECT_EQ(model.rowAt(0)->childCount, 200);
    EXPECT_EQ(model.rowAt(201)->childCount, 100);
}

// A structure that comes with its rows walked ahead (one built off the main
// thread) is not walked again: the model shows those very rows.
TEST(OutlineFlatModelTest, RowsWalkedAheadAreTakenAsTheyCame)
{
    application();
    auto a = node("A"), a1 = node("A1"), b = node("B");
    TestStructure structure({a, b});
    structure.children(a, {a1});
    // Its own children say nothing: the rows walked ahead hold.
    struct WalkedAhead final : displaylists::ListStructureDisplayItem {
        std::size_t numberOfChildren(const displaylists::BaseListDisplayItem*) override { return 0; }
        std::shared_ptr<displaylists::BaseListDisplayItem> child(std::ptrdiff_t,
                                                                 const displaylists::BaseListDisplayItem*) override
        {
            return nullptr;
        }
        std::shared_ptr<const displaylists::OutlineRows> outlineRows() override { return rows; }
        bool isListSupportAutoSelectAction() const override { return false; }
        foundation::WeakObjects<displaylists::ListStructureDisplayItemListener>& listeners() override { return noOne; }
        std::shared_ptr<const displaylists::OutlineRows> rows;
        foundation::WeakObjects<displaylists::ListStructureDisplayItemListener> noOne;
    };
    WalkedAhead ahead;
    ahead.rows = displaylists::OutlineRows::walk(structure);
    OutlineFlatModel model;
    model.setStructure(&ahead);
    ASSERT_EQ(model.numberOfRows(), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(model.rowAt(row), ahead.rows->row(row)) << row;
    EXPECT_EQ(model.rowForItem(a1.get()), 1);
    EXPECT_EQ(model.rowOfRoot(1), 2);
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

TEST(OutlineFlatModelTest, AnItemsNoticeRepaintsItsRowOnlyOnceTheRowWasShown)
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
    // Never drawn nor read: nothing on screen to repaint, and the walk joined no item.
    second->setContent(content);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(second->listeners().count(), 0u);
    // Reading its text counts as showing it, as drawing it does.
    model.data(model.indexOfRow(1), Qt::DisplayRole);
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

// Rows told in one delivery are repainted when it ends: each of a few alone,
// many (a select-all) by one notice over every root row, which the view
// turns into a repaint of the rows on screen.
TEST(OutlineFlatModelTest, ADeliveryOfManyRowsRepaintsOnceAndOfAFewRowByRow)
{
    application();
    for (const std::size_t count : {std::size_t{3}, ui::DisplayItemChangeRelay::kManyRows + 1}) {
        DisplayItemsMaker maker;
        std::vector<std::shared_ptr<displaylists::FileItemDisplayImpl>> rows;
        std::vector<TestStructure::Item> items;
        for (std::size_t i = 0; i < count; ++i) {
            rows.push_back(maker.file("/data/" + std::to_string(i)));
            items.push_back(rows.back());
        }
        TestStructure structure(items);
        OutlineFlatModel model;
        model.setStructure(&structure);
        watchEveryRow(model);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        maker.deliverTicks(rows, true);
        for (const auto& row : rows)
            EXPECT_TRUE(row->selected());
        if (count <= ui::DisplayItemChangeRelay::kManyRows) {
            ASSERT_EQ(changes.count(), static_cast<int>(count));
            for (int i = 0; i < changes.count(); ++i)
                EXPECT_EQ(OutlineFlatModel::rowOfIndex(changes.at(i).at(0).value<QModelIndex>()), i);
        } else {
            ASSERT_EQ(changes.count(), 1);
            EXPECT_EQ(changes.at(0).at(0).value<QModelIndex>(), model.index(0, 0));
            EXPECT_EQ(changes.at(0).at(1).value<QModelIndex>(), model.index(static_cast<int>(count) - 1, 0));
        }
    }
}

// A notice gathered during a delivery is reported at its end: a row that left
// the rows meanwhile finds none, and a model gone meanwhile is not reached.
TEST(OutlineFlatModelTest, AGatheredNoticeOfARowThatLeftOrOfAModelThatWentReachesNothing)
{
    application();
    DisplayItemsMaker maker;
    auto first = maker.file("/data/a.txt");
    auto second = maker.file("/data/b.txt");
    TestStructure structure({first, second});
    TestStructure without({first});
    auto model = std::make_unique<OutlineFlatModel>();
    model->setStructure(&structure);
    watchEveryRow(*model);
    QSignalSpy changes(model.get(), &QAbstractItemModel::dataChanged);

    // Told after `second`'s row, in the same block: the list drops `second`.
    struct Then final : tdl::model::DisplayContentObserver {
        std::function<void()> act;
        void contentDidChange(displaylists::Id, const std::any&) override { act(); }
    };
    auto then = std::make_shared<Then>();
    then->act = [&] { model->setStructure(&without); };
    second->displayTracker().addContentObserver(then);
    maker.deliverTicks({first, second}, true);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(OutlineFlatModel::rowOfIndex(changes.at(0).at(0).value<QModelIndex>()), 0);

    // The page closes (its model goes) while the block is still running.
    then->act = [&] { model.reset(); };
    std::vector<std::shared_ptr<displaylists::FileItemDisplayImpl>> many{first};
    std::vector<TestStructure::Item> items{first};
    for (std::size_t i = 0; i <= ui::DisplayItemChangeRelay::kManyRows; ++i) {
        many.push_back(maker.file("/data/" + std::to_string(i)));
        items.push_back(many.back());
    }
    many.push_back(second);
    TestStructure large(items);
    model->setStructure(&large);
    watchEveryRow(*model);
    maker.deliverTicks(many, false);
    EXPECT_EQ(model, nullptr);
    EXPECT_FALSE(first->selected());
}

TEST(OutlineFlatModelTest, WalksAgainJoinEachItemOnceAndStillRepaintItsRow)
{
    application();
    DisplayItemsMaker maker;
    auto first = maker.file("/data/a.txt");
    auto second = maker.file("/data/b.txt");
    TestStructure structure({first});
    TestStructure other({second, first});
    OutlineFlatModel model;
    // Every sort or search walks again, by a reload or with a new structure;
    // `second` comes only with the later walks.
    model.setStructure(&structure);
    for (int i = 0; i < 5; ++i) {
        watchEveryRow(model);
        model.reload();
        watchEveryRow(model);
        model.setStructure(i % 2 ? &structure : &other);
        watchEveryRow(model);
    }
    EXPECT_EQ(first->listeners().count(), 1u);
    EXPECT_EQ(second->listeners().count(), 1u);

    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    for (const auto& item : {first, second}) {
        changes.clear();
        item->setContent(item->content());
        ASSERT_EQ(changes.count(), 1);
        EXPECT_EQ(OutlineFlatModel::rowOfIndex(changes.at(0).at(0).value<QModelIndex>()), model.rowForItem(item.get()));
    }
}

TEST(OutlineFlatModelTest, QtsModelTesterFindsNoFaultThroughResetsAndItemChanges)
{
    application();
    ModelTesterComplaints complaints;
    DisplayItemsMaker maker;
    auto first = maker.file("/data/a.txt");
    auto second = maker.file("/data/b.txt");
    auto third = maker.file("/data/c.txt");
    auto a = node("A"), a1 = node("A1"), b = node("B");
    TestStructure structure({a, b});
    structure.children(a, {a1, first}).children(a1, {second}).children(b, {third});

    OutlineFlatModel model;
    model.setTextProvider([](const auto& item) {
        auto* named = dynamic_cast<NamedNode*>(item.get());
        return named ? QString::fromStdString(named->name) : QStringLiteral("file");
    });
    model.setSelectable([](const auto& item) { return dynamic_cast<NamedNode*>(item.get()) == nullptr; });
    // It checks the whole tree at once and again after every signal the model sends.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);

    model.setStructure(&structure);
    ASSERT_EQ(model.numberOfRows(), 6);
    // Items change their content, at the root's depth and below it.
    for (const auto& item : {first, second, third}) {
        auto content = item->content();
        content.selected = !content.selected;
        item->setContent(content);
    }
    // Other shapes: a branch emptied, then new roots, one of them repeated below itself.
    structure.children(a, {});
    model.reload();
    EXPECT_EQ(model.numberOfRows(), 3);
    auto loop = node("loop");
    structure.children(loop, {loop, first});
    structure.replaceRoots({loop, b, second});
    model.reload();
    EXPECT_EQ(model.numberOfRows(), 6);
    second->setContent(second->content());
    // An empty structure, then none.
    TestStructure empty({});
    model.setStructure(&empty);
    EXPECT_EQ(model.numberOfRows(), 0);
    model.setStructure(nullptr);
    EXPECT_EQ(model.rowCount(), 0);
    model.setStructure(&structure);

    EXPECT_TRUE(complaints.all().isEmpty()) << complaints.all().join(QLatin1Char('\n')).toStdString();
}
