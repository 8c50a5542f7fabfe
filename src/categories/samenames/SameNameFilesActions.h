#pragma once

// The four requests the row of one same-name group sends about its group:
// auto-select, select all, its files' list, and deselect all. Each is made
// with the group's tracker and a completion and pushed
// (AppContentModelActionPushable::push); the model runs it on its queue.
//
//     std::make_shared<SameNameFilesActions::SelectAllRequest>(tracker, [] { ... })->push();
//
// The files request answers on the model queue; the others call their
// completion later on the main queue, also when the group has gone (a caller
// that waits for it must hear the end either way).

#include "categories/common/TrackedGroupAction.h"
#include "categories/samenames/SameNamesGroupItem.h"
#include "model/items/DisplayListModelProxyInterface.h"
#include "model/selection/SelectionBag.h"

#include <functional>
#include <memory>

namespace tdl::categories {

class SameNameFilesActions final {
public:
    SameNameFilesActions() = delete;

    // Forced auto-selection among the files of the group that share content.
    class AutoselectRequest final : public TrackedGroupAction<SameNamesGroupItem, std::function<void()>> {
    public:
        using TrackedGroupAction::TrackedGroupAction;

    private:
        void run() const override;
    };

    // Selects every file of the group in one batch update.
    class SelectAllRequest final : public TrackedGroupAction<SameNamesGroupItem, std::function<void()>> {
    public:
        using TrackedGroupAction::TrackedGroupAction;

    private:
        void run() const override;
    };

    // The group's file list and its bag; for a group that has gone, an empty
    // structure and no bag. Called on the model queue.
    class RequestFilesStructure final
        : public TrackedGroupAction<
              SameNamesGroupItem,
              std::function<void(std::shared_ptr<model::DisplayListStructure>, std::shared_ptr<model::SelectionBag>)>> {
    public:
        using TrackedGroupAction::TrackedGroupAction;

    private:
        void run() const override;
    };

    class DeselectAllRequest final : public TrackedGroupAction<SameNamesGroupItem, std::function<void()>> {
    public:
        using TrackedGroupAction::TrackedGroupAction;

    private:
        void run() const override;
    };
};

}  // namespace tdl::categories
