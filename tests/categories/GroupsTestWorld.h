/*
 * Builds the surroundings the category tests run in: a temporary folder, a tree root over it, and
 * a factory that makes groups and file items. A test goes from node(), which writes a file and
 * makes its tree node, to file(), which has the factory turn such a node into an item of a given
 * group. Both queues are driven by hand, so a test or the destructor decides when posted work
 * runs.
 */
#pragma once

// A change center with manual queues, an items factory whose groups are the
// real category groups over the model tests' fake list proxies, and a folder
// on disk whose files become tree nodes.

#include "categories/common/CategoriesContentObjectsConstructor.h"
#include "categories/groups/GroupItem.h"
#include "categories/samenames/SameNamesGroupItem.h"
#include "filetree/tree/FolderSystemItem.h"
#include "model/ItemsTestFakes.h"
#include "support/SimpleTextService.h"
#include "support/TempDir.h"

#include <chrono>
#include <memory>
#include <string>

namespace tdl::categories::testing {

using model::testing::FakeListProxy;

inline std::chrono::system_clock::time_point secondsSinceEpoch(std::int64_t s)
{
    return std::chrono::system_clock::time_point(std::chrono::seconds(s));
}

struct GroupsWorld {
    // Members are initialized in the order they are declared, so the queues, center, text and
    // display objects must stay above the factory built from them, and dir above root, which needs
    // its path.
    std::shared_ptr<foundation::ManualExecutor> mainQueue = std::make_shared<foundation::ManualExecutor>();
    std::shared_ptr<foundation::ManualExecutor> modelQueue = std::make_shared<foundation::ManualExecutor>();
    std::shared_ptr<model::AppContentModelChangeCenter> center =
        std::make_shared<model::AppContentModelChangeCenter>(mainQueue);
    std::shared_ptr<const platform::TextService> text = std::make_shared<testsupport::SimpleTextService>();
    std::shared_ptr<model::testing::FakeConstructor> displayObjects =
        std::make_shared<model::testing::FakeConstructor>();
    std::shared_ptr<model::AppContentModelItemsFactory> factory = std::make_shared<model::AppContentModelItemsFactory>(
        center, modelQueue, std::make_shared<CategoriesContentObjectsConstructor>(displayObjects, text),
        std::make_shared<model::testing::FakeFileTypes>(), text);
    testsupport::TempDir dir{"tdl-groups"};
    filetree::FolderSystemItemPtr root =
        filetree::FolderSystemItem::create(dir.path(), nullptr, false, 0, false, 1, false, 0);

    ~GroupsWorld()
    {
        // The body runs before any member is destroyed, so late tasks still find the center and
        // the factory alive. The model queue goes first so that what its tasks post to the main
        // queue can still run.
        modelQueue->advanceBy(std::chrono::seconds(1));
        mainQueue->advanceBy(std::chrono::seconds(1));
    }

    // A file of `size` bytes in the folder (in `folder` below it when given),
    // modified at `mtime` (Unix seconds) when given, as a node of the tree.
    filetree::FileSystemItemPtr node(const std::string& name, std::int64_t size = 10, std::int64_t mtime = 0,
                                     const std::string& folder = "")
    {
        filetree::FolderSystemItem* parent = root.get();
        if (!folder.empty()) {
            dir.folder(folder);
            parent = root->getFolderItemByFolderPath(dir.pathOf(folder));
        }
        const std::string relative = folder.empty() ? name : folder + "/" + name;
        dir.file(relative, size);
        // Zero means "not given" and leaves the time the file got when written, so a test can't
        // ask for the epoch itself.
        if (mtime)
            dir.setTimes(relative, mtime, mtime);
        return filetree::FileSystemItem::create(name, parent, true, size, 1, false, size);
    }

    std::shared_ptr<GroupItem> group(model::DisplayElement element = model::DisplayElement::duplicateFiles,
                                     const std::shared_ptr<model::SelectionBag>& parent = nullptr)
    {
        // The cast is unchecked and relies on the constructor object given to the factory making
        // real category groups. Without a parent each call gets a fresh selection bag, so such
        // groups share no selection.
        return std::static_pointer_cast<GroupItem>(
            factory->makeGroupItem(parent ? parent : factory->makeSelectionBag(), element, false));
    }
    std::shared_ptr<model::FileItem> file(const std::shared_ptr<GroupItem>& owner, const std::string& name,
                                          std::int64_t size = 10, std::int64_t mtime = 0,
                                          const std::string& folder = "")
    {
        return factory->makeFileItem(node(name, size, mtime, folder), owner);
    }
    static FakeListProxy& proxyOf(const model::GroupItemInterface& group)
    {
        // Also unchecked: valid just for groups whose list proxy came from the fake constructor
        // above.
        return static_cast<FakeListProxy&>(*group.listProxy());
    }
};

}  // namespace tdl::categories::testing
