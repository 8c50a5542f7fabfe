#pragma once

// What the tests of the duplicates and same-names models share: a recording
// stand-in for the auto-selection engine, a recording delegate and progress
// listener, and a file-kind calculator that cancels a build's operation when
// a chosen file's item is made (a cancel in the middle of a build, without
// threads).

#include "GroupsTestWorld.h"
#include "categories/common/CategoriesContentObjectsConstructor.h"
#include "categories/common/GroupsAutoselector.h"
#include "categories/duplicates/DuplicatesModel.h"
#include "categories/duplicates/DuplicatesSearchStorage.h"
#include "categories/groups/GroupItem.h"
#include "categories/samenames/SameNamesGroupItem.h"
#include "categories/samenames/SameNamesModel.h"
#include "filetree/scan/FileSystemItemAcceptabilityChecker.h"
#include "foundation/ManualExecutor.h"
#include "foundation/MemorySettingsStore.h"
#include "foundation/OperationQueue.h"
#include "model/app/GroupedCategoryModels.h"
#include "model/items/FileType.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tdl::categories::testing {

// Selects every file but the first one of each group it is handed, as the
// engine would for copies, and records the groups.
class RecordingAutoselector final : public GroupsAutoselector {
public:
    void performForceSelectForGroups(const std::vector<std::shared_ptr<GroupItem>>& groups) override
    {
        for (const auto& group : groups) {
            groupRuns.push_back(group.get());
            bool first = true;
            for (const auto& item : group->items()) {
                if (!first && selects)
                    item->selectItemForced(false);
                first = false;
            }
        }
    }
    void performForceSelectForSameNameGroups(const std::vector<std::shared_ptr<SameNamesGroupItem>>& groups) override
    {
        for (const auto& group : groups) {
            sameNamesRuns.push_back(group.get());
            bool first = true;
            for (const auto& item : group->items()) {
                if (!first && selects)
                    item->setIsSelected(true);
                first = false;
            }
        }
    }

    bool selects = true;
    std::vector<GroupItem*> groupRuns;
    std::vector<SameNamesGroupItem*> sameNamesRuns;
};

struct RecordingDelegate final : model::DuplicatesModelDelegate {
    int calls = 0;
    void duplicatesModelDidBuildGroups() override { ++calls; }
};

struct RecordingProgress final : model::RawScanProgressListener {
    std::mutex mutex;
    std::vector<model::RawScanProgressInfo> reports;
    void rawScanProgressDidChange(const model::RawScanProgressInfo& info) override
    {
        std::lock_guard lock(mutex);
        reports.push_back(info);
    }
};

// Every file is a document. When `cancelAtCall` is reached (counting the
// items made from 1), `operation` is cancelled: a cancel in the middle of a
// build, without threads.
class CancellingFileTypes final : public model::FileTypeCalculator {
public:
    model::FileType calculateFilePathType(const std::string&) const override
    {
        if (++calls == cancelAtCall && operation)
            operation->cancel();
        return model::FileType::document;
    }

    int cancelAtCall = -1;
    std::shared_ptr<foundation::BlockOperation> operation;
    mutable int calls = 0;
};

inline std::shared_ptr<foundation::BlockOperation> makeOperation()
{
    return std::make_shared<foundation::BlockOperation>([] {});
}

// GroupsWorld with a factory over CancellingFileTypes, the recorders, and the
// standard defaults the sort options are read from.
struct GroupedModelsWorld {
    std::shared_ptr<foundation::MemorySettingsStore> defaults = std::make_shared<foundation::MemorySettingsStore>();
    GroupsWorld world;
    std::shared_ptr<CancellingFileTypes> types = std::make_shared<CancellingFileTypes>();
    std::shared_ptr<model::AppContentModelItemsFactory> factory = std::make_shared<model::AppContentModelItemsFactory>(
        world.center, world.modelQueue,
        std::make_shared<CategoriesContentObjectsConstructor>(world.displayObjects, world.text), types, world.text);
    std::shared_ptr<foundation::ManualExecutor> progressQueue = std::make_shared<foundation::ManualExecutor>();
    std::shared_ptr<RecordingAutoselector> autoselector = std::make_shared<RecordingAutoselector>();
    std::shared_ptr<RecordingProgress> progress = std::make_shared<RecordingProgress>();

    GroupedModelsWorld() { foundation::SettingsStore::setStandard(defaults); }
    ~GroupedModelsWorld()
    {
        progressQueue->advanceBy(std::chrono::seconds(1));
        foundation::SettingsStore::setStandard(std::make_shared<foundation::MemorySettingsStore>());
    }
    // Runs what was posted to the main queue; answers how many tasks ran.
    std::size_t runMainQueue() { return world.mainQueue->runUntilIdle(); }
};

// Both real grouped models over three copies of "copy.bin" in the folders a,
// b and c: one duplicates group, and the same-name group of the three files.
struct ThreeCopies {
    explicit ThreeCopies(GroupedModelsWorld& w)
    {
        auto storage = std::make_shared<DuplicatesSearchStorage>();
        for (const char* folder : {"a", "b", "c"}) {
            const auto node = w.world.node("copy.bin", 100, 0, folder);
            storage->itemForKey(100)->itemForKey(StringFileItemHash(FileItemHashKind::wholeContent, "x"))->add(node);
        }
        duplicates = DuplicatesModel::create(w.factory, {w.autoselector, w.progressQueue});
        duplicates->reset(true);
        duplicates->buildGroups(storage, w.progress, makeOperation());
        group = *duplicates->groups().begin();

        sameNames = SameNamesModel::create(w.factory, {w.autoselector, w.progressQueue, nullptr});
        sameNames->reset(true);
        sameNames->setDuplicatesScanningEnabled(false);
        sameNames->buildGroups(std::vector<filetree::FolderSystemItemPtr>{w.world.root}, w.progress, makeOperation(),
                               std::make_shared<filetree::FileSystemItemAcceptabilityCheckerImpl>());
        sameNamesGroup = *sameNames->groups().begin();
    }

    std::shared_ptr<DuplicatesModel> duplicates;
    std::shared_ptr<SameNamesModel> sameNames;
    std::shared_ptr<GroupItem> group;
    std::shared_ptr<SameNamesGroupItem> sameNamesGroup;
};

}  // namespace tdl::categories::testing
