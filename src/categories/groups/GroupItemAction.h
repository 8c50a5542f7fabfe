#pragma once

// The four requests the row of one file group (a set of duplicates or a photo
// session) sends about its group: its files' list, select all, deselect all
// and auto-select. Each is made with the group's tracker and a completion and
// pushed (AppContentModelActionPushable::push); the model runs it on its queue.
//
//     auto request = std::make_shared<GroupItemAction::AutoSelectRequest>(
//         tracker, [](bool nothingSelected) { ... });
//     request->push();
//
// The files request answers on the model queue; the others call their
// completion later on the main queue, also when the group has gone.

#include "categories/common/TrackedGroupAction.h"
#include "categories/groups/GroupItem.h"
#include "model/items/DisplayListModelProxyInterface.h"
#include "model/selection/SelectionBag.h"

#include <functional>
#include <memory>

namespace tdl::categories {

class GroupItemAction final {
public:
    GroupItemAction() = delete;

    // The group's file list and its bag; for a group that has gone, an empty
    // structure and no bag. Called on the model queue.
    class RequestFilesStructure final
        : public TrackedGroupAction<
              GroupItem,
              std::function<void(std::shared_ptr<model::DisplayListStructure>, std::shared_ptr<model::SelectionBag>)>> {
    public:
        using TrackedGroupAction::TrackedGroupAction;

    private:
        void run() const override;
    };

    // Selects every file of the group in one batch update.
    class SelectAllRequest final : public TrackedGroupAction<GroupItem, std::function<void()>> {
    public:
        using TrackedGroupAction::TrackedGroupAction;

    private:
        void run() const override;
    };

    class DeselectAllRequest final : public TrackedGroupAction<GroupItem, std::function<void()>> {
    public:
        using TrackedGroupAction::TrackedGroupAction;

    private:
        void run() const override;
    };

    // Forced auto-selection of the one group; the completion hears true when
    // nothing was newly selected (also for a group that has gone).
    class AutoSelectRequest final : public TrackedGroupAction<GroupItem, std::function<void(bool)>> {
    public:
        using TrackedGroupAction::TrackedGroupAction;

    private:
        void run() const override;
    };
};

}  // namespace tdl::categories
