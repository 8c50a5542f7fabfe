/*
 * Supplies the base that remove list tests derive from: a small tree, two categories and fakes
 * driven by hand. The constructor builds the files, makeList() turns the selection into the list
 * kept in m_list, and run() starts that list and drains the executor. makeList() has to come
 * before row() and run(), because both dereference m_list. Work handed to the executor waits until
 * a test drains it, so a test can look at a run that has started but not finished.
 */
#pragma once

#include "FakeRemovalFileSystem.h"
#include "filetree/tree/FolderSystemItem.h"
#include "filetree/tree/VolumeSystemItem.h"
#include "foundation/ManualExecutor.h"
#include "foundation/SettingsStore.h"
#include "model/ItemsTestFakes.h"
#include "removal/list/RemovalContentObjectsConstructor.h"
#include "removal/list/StandardRemoveList.h"
#include "support/FixedMountTable.h"

#include <gtest/gtest.h>

namespace tdl::removal::test {

using filetree::FileSystemItem;
using filetree::FolderSystemItem;

// Two categories over one scanned tree (/scan/x/a.txt, /scan/x/b.txt,
// /scan/y/c.txt and /scan/d.txt, 100 bytes each, all selected in the first):
// the remove list is made from the first one's selection; the second holds
// the same files. A fake removal file system, and one manual queue for the
// model (the runs' notification queue) and the removal workers.
class RemoveListWorld {
protected:
    RemoveListWorld()
    {
        // The standard store is shared by the whole process. It is reset here and again in the
        // destructor, so a view mode stored by one test doesn't reach the next.
        foundation::SettingsStore::setStandard(nullptr);
        m_root = filetree::VolumeSystemItem::create("/scan", 0, 0);
        m_x = FolderSystemItem::create("x", m_root.get(), true, 0, false, 0, false, 0);
        m_y = FolderSystemItem::create("y", m_root.get(), true, 0, false, 0, false, 0);
        // The fake file system and the run's environment use the executor's clock, so both read
        // the same time.
        m_fs->clock = m_executor->clock();
        addFile(m_x.get(), "a.txt");
        addFile(m_x.get(), "b.txt");
        addFile(m_y.get(), "c.txt");
        addFile(m_root.get(), "d.txt");
    }
    ~RemoveListWorld()
    {
        // The list is let go first, then queued work is drained while the other members still
        // exist. Left to member destruction, that work could outlive what it uses.
        m_list.reset();
        m_executor->runUntilIdle();
        foundation::SettingsStore::setStandard(nullptr);
    }

    void addFile(FolderSystemItem* parent, const std::string& name)
    {
        auto node = FileSystemItem::create(name, parent, true, 100, 0, false, 100);
        m_fs->add(node->path());
        // Both categories get their own item over the same node, which lets a test see one removal
        // reach both. Only the first category's item is ticked.
        auto item = m_world.factory->makeFileItem(node, m_category);
        m_category->add(item);
        auto other = m_world.factory->makeFileItem(node, m_otherCategory);
        m_otherCategory->add(other);
        item->setIsSelected(true);
        // Tests index this list in the order the files are added: 0 is a.txt, 1 is b.txt, 2 is
        // c.txt and 3 is d.txt.
        m_items.push_back(item);
    }

    StandardRemoveListEnvironment environment()
    {
        StandardRemoveListEnvironment env;
        env.run.fileSystem = m_fs;
        env.run.mountTable = m_mounts;
        env.run.operationQueue = m_queue;
        env.run.clock = m_executor->clock();
        env.run.homeFolder = "/home/ann";
        env.defaults = foundation::SettingsStore::standard();
        return env;
    }

    // As the factory does it: the category's selection through the bag.
    std::shared_ptr<StandardRemoveList> makeList()
    {
        RemovalContentObjectsConstructor constructor(nullptr, environment());
        constructor.setTreeChangeCenter(m_world.factory->treeChangeCenter());
        auto items = m_category->bag->selectedItems<model::ItemConvertibleToRemoveListModelItem>();
        EXPECT_TRUE(items.has_value());
        m_list = std::static_pointer_cast<StandardRemoveList>(
            constructor.makeRemoveList(m_world.center->makeTracker(), std::move(*items), m_category->bag, m_executor));
        return m_list;
    }

    // Gives null when no row has the path, so callers that dereference the result must name a file
    // of this world.
    std::shared_ptr<SimpleRemoveItem> row(const std::string& path) const
    {
        for (const auto& item : m_list->kernelItems())
            if (item->url() == path)
                return item;
        return nullptr;
    }

    // Returns void because ASSERT_TRUE needs that. A refused start leaves only this method, and
    // the calling test carries on.
    void run(RemoveMode mode = RemoveMode::toTrash, const PermanentRemovalConsent& consent = {})
    {
        ASSERT_TRUE(m_list->startRemove(mode, consent));
        m_executor->runUntilIdle();
    }

    // Members are initialised in the order they are declared: m_world has to precede the two
    // groups made from it, and m_executor has to precede the queue built on it.
    model::testing::ItemsWorld m_world;
    std::shared_ptr<model::testing::FakeGroup> m_category = m_world.makeGroup();
    std::shared_ptr<model::testing::FakeGroup> m_otherCategory = m_world.makeGroup();
    std::shared_ptr<foundation::ManualExecutor> m_executor = std::make_shared<foundation::ManualExecutor>();
    std::shared_ptr<foundation::OperationQueue> m_queue =
        std::make_shared<foundation::OperationQueue>("removal", 4, m_executor);
    std::shared_ptr<FakeRemovalFileSystem> m_fs = std::make_shared<FakeRemovalFileSystem>();
    std::shared_ptr<platform::FixedMountTable> m_mounts = std::make_shared<platform::FixedMountTable>(
        std::vector<platform::MountEntry>{platform::FixedMountTable::entry("/", "ext4")});
    filetree::VolumeSystemItemPtr m_root;
    filetree::FolderSystemItemPtr m_x;
    filetree::FolderSystemItemPtr m_y;
    std::vector<std::shared_ptr<model::FileItem>> m_items;
    std::shared_ptr<StandardRemoveList> m_list;
};

}  // namespace tdl::removal::test
