/*
 * Tests what FileTreeChangeCenter reports when nodes leave a file tree, and how long it holds on
 * to the nodes it watches. A fixture builds one small tree and puts recording observers on chosen
 * nodes; a test then calls removeItem() and compares the shared log, whose order shows who was
 * told first and with which sizes. Observers and registrations sit in separate vectors, so that a
 * test can drop them and look at observedItemCount().
 */
#include "model/changes/FileTreeChangeCenter.h"

#include "filetree/tree/FolderSystemItem.h"
#include "filetree/tree/VolumeSystemItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tdl::model {
namespace {

using filetree::FileSystemItem;
using filetree::FileSystemItemPtr;
using filetree::FolderSystemItem;
using filetree::FolderSystemItemPtr;

// Writes "<tag>:<event>" into a shared log; reads the root's total when told
// about a descendant, to see that sizes were recalculated first.
class RecordingObserver final : public FileTreeChangeObserver {
public:
    // The log is kept by reference, so the vector has to outlive the observer; Fixture declares it
    // ahead of its observers, so it is destroyed after them.
    RecordingObserver(std::string tag, std::vector<std::string>& log) : m_tag(std::move(tag)), m_log(log) {}
    void treeItemDescendantRemoved(FileSystemItem& item) override
    {
        m_log.push_back(m_tag + ":below:" + std::to_string(item.logicalSize()));
    }
    void treeItemRemoved(FileSystemItem&) override { m_log.push_back(m_tag + ":removed"); }

private:
    std::string m_tag;
    std::vector<std::string>& m_log;
};

// /root/{docs/{a.txt 3000, deep/{b.txt 500}}, other.txt 100}
struct Tree {
    // Members are initialised in declaration order and each child takes its parent's raw pointer,
    // so a parent must stand above its children here.
    FolderSystemItemPtr root = FolderSystemItem::create("/root", nullptr, false, 0, false, 1, false, 0);
    FolderSystemItemPtr docs = FolderSystemItem::create("docs", root.get(), true, 0, false, 1, false, 0);
    FileSystemItemPtr a = FileSystemItem::create("a.txt", docs.get(), true, 4096, 1, false, 3000);
    FolderSystemItemPtr deep = FolderSystemItem::create("deep", docs.get(), true, 0, false, 1, false, 0);
    FileSystemItemPtr b = FileSystemItem::create("b.txt", deep.get(), true, 4096, 1, false, 500);
    FileSystemItemPtr other = FileSystemItem::create("other.txt", root.get(), true, 4096, 1, false, 100);
    // Runs once all six nodes exist. The logical totals become deep 500, docs 3000 + 500 = 3500
    // and root 3500 + 100 = 3600.
    Tree() { root->calctotalsize(); }
};

struct Fixture : ::testing::Test {
    std::shared_ptr<FileTreeChangeCenter> center = std::make_shared<FileTreeChangeCenter>();
    std::vector<std::string> log;
    std::vector<std::shared_ptr<RecordingObserver>> observers;
    std::vector<FileTreeChangeCenter::Registration> registrations;
    Tree tree;

    void observe(const std::string& tag, const FileSystemItemPtr& node)
    {
        auto observer = std::make_shared<RecordingObserver>(tag, log);
        registrations.push_back(center->addObserver(observer, node));
        // Keeps the observer alive for the test: one whose last strong reference is gone is no
        // longer told.
        observers.push_back(observer);
    }
    void observeAll()
    {
        observe("root", tree.root);
        observe("docs", tree.docs);
        observe("a", tree.a);
        observe("deep", tree.deep);
        observe("b", tree.b);
        observe("other", tree.other);
    }
};

using FileTreeChangeCenterTest = Fixture;

TEST_F(FileTreeChangeCenterTest, RemovingAFileTellsAncestorsParentFirstAfterTheSizesDroppedThenTheFile)
{
    observeAll();
    center->removeItem(tree.b);

    // Logical totals: deep 500 -> 0, docs 3500 -> 3000, root 3600 -> 3100.
    EXPECT_EQ(log, (std::vector<std::string>{"deep:below:0", "docs:below:3000", "root:below:3100", "b:removed"}));
    EXPECT_FALSE(tree.deep->containsObject(tree.b.get()));
    EXPECT_EQ(tree.b->path(), "/root/docs/deep/b.txt");  // a removed node keeps its old path
}

TEST_F(FileTreeChangeCenterTest, RemovingAFolderTellsEveryNodeBelowItAndTheFolderLast)
{
    observeAll();
    center->removeItem(tree.docs);

    // Only root lies above docs, so there is one size report: 3600 - 3500 = 100. In the subtree
    // deep comes before its child b, but docs itself waits until everything below it has been
    // told.
    EXPECT_EQ(log,
              (std::vector<std::string>{"root:below:100", "a:removed", "deep:removed", "b:removed", "docs:removed"}));
    EXPECT_EQ(tree.root->numberOfChildren(), 1u);
}

TEST_F(FileTreeChangeCenterTest, RemovingARootDetachesNothingButStillTellsItsSubtree)
{
    observeAll();
    center->removeItem(tree.root);

    EXPECT_EQ(log.back(), "root:removed");
    // Six nodes give six removal reports and no size report, since nothing lies above the root.
    // The unchanged 3600 shows that the children stay attached.
    EXPECT_EQ(log.size(), 6u);
    EXPECT_EQ(tree.root->logicalSize(), 3600);
}

TEST_F(FileTreeChangeCenterTest, ANodeWithoutObserversIsOnlyDetached)
{
    center->removeItem(tree.a);
    EXPECT_TRUE(log.empty());
    // 3600 - 3000 leaves 600 logical bytes; b.txt and other.txt remain, at 4096 each in the other
    // total.
    EXPECT_EQ(tree.root->logicalSize(), 600);
    EXPECT_EQ(tree.root->gettotalsize(), 2 * 4096);
}

TEST_F(FileTreeChangeCenterTest, AnObserverAddedTwiceIsToldTwiceAndAReleasedOneIsSkipped)
{
    auto twice = std::make_shared<RecordingObserver>("twice", log);
    auto r1 = center->addObserver(twice, tree.a);
    auto r2 = center->addObserver(twice, tree.a);
    auto gone = std::make_shared<RecordingObserver>("gone", log);
    auto r3 = center->addObserver(gone, tree.a);
    gone.reset();

    center->removeItem(tree.a);
    EXPECT_EQ(log, (std::vector<std::string>{"twice:removed", "twice:removed"}));
}

// The center must not keep old trees alive: an entry holds its node, so
// entries of released observers have to go, and a new scan empties it.
TEST_F(FileTreeChangeCenterTest, EntriesGoWithTheirObserversAndReleaseTheirNodes)
{
    observeAll();
    ASSERT_EQ(center->observedItemCount(), 6u);
    // Taken while the center's entry still holds the node, so exactly one reference should be gone
    // once the entry is.
    const std::uint32_t before = tree.b->refCountForTesting();

    observers.clear();
    registrations.clear();

    EXPECT_EQ(center->observedItemCount(), 0u);
    EXPECT_EQ(tree.b->refCountForTesting(), before - 1);
}

TEST_F(FileTreeChangeCenterTest, AnEntryStaysWhileAnotherObserverOfTheNodeLives)
{
    observe("first", tree.a);
    observe("second", tree.a);
    // Index 0 is "first" in both vectors, as observe() appends to them in step.
    observers.erase(observers.begin());
    registrations.erase(registrations.begin());

    EXPECT_EQ(center->observedItemCount(), 1u);
    center->removeItem(tree.a);
    EXPECT_EQ(log, (std::vector<std::string>{"second:removed"}));
}

TEST_F(FileTreeChangeCenterTest, ClearForgetsEveryEntryAndLaterRegistrationsStillWork)
{
    observeAll();
    center->clear();
    EXPECT_EQ(center->observedItemCount(), 0u);
    center->removeItem(tree.b);
    EXPECT_TRUE(log.empty());

    // A registration made before clear() outliving it is harmless.
    registrations.clear();
    observe("b", tree.b);
    EXPECT_EQ(center->observedItemCount(), 1u);
}

TEST_F(FileTreeChangeCenterTest, AnObserverThatReleasesItselfWhileToldIsSafe)
{
    struct SelfReleasing final : FileTreeChangeObserver {
        std::shared_ptr<SelfReleasing>* owner = nullptr;
        FileTreeChangeCenter::Registration registration;
        int removed = 0;
        void treeItemDescendantRemoved(FileSystemItem&) override {}
        void treeItemRemoved(FileSystemItem&) override
        {
            ++removed;
            // owner points at the test's own variable, so this drops the reference held there. The
            // caller must hold another strong one, or the object would be destroyed inside its own
            // method.
            owner->reset();  // the last strong reference goes while it is told
        }
    };
    auto observer = std::make_shared<SelfReleasing>();
    observer->owner = &observer;
    observer->registration = center->addObserver(observer, tree.a);

    center->removeItem(tree.a);
    EXPECT_EQ(observer, nullptr);
    EXPECT_EQ(center->observedItemCount(), 0u);
}

TEST_F(FileTreeChangeCenterTest, RemoveObserverDropsTheEntryWithItsLastObserver)
{
    observe("a", tree.a);
    // The observer and its registration are still in the fixture's vectors, so the entry can go
    // only through this call.
    center->removeObserver(observers[0].get(), tree.a.get());
    EXPECT_EQ(center->observedItemCount(), 0u);
}

}  // namespace
}  // namespace tdl::model
