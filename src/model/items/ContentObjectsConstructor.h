#pragma once

// The content objects whose classes live above the model (groups, list
// proxies, the model info, the remove list). The items factory takes their
// trackers, wires them and then asks this constructor, which the layer that
// knows the concrete classes provides, to build each one with the parts it is
// given. It only constructs: it takes no tracker of its own.

#include "foundation/Executor.h"
#include "model/app/DisplayElement.h"
#include "model/items/DisplayListModelProxyInterface.h"
#include "model/items/GroupItemInterface.h"
#include "model/items/ItemConvertibleToRemoveListModelItem.h"
#include "model/items/ModelInfoItemInterface.h"
#include "model/items/StandardRemoveListInterface.h"
#include "model/selection/SelectionBag.h"

#include <memory>
#include <vector>

namespace tdl::model {

class ContentObjectsConstructor {
public:
    using Tracker = AppContentModelChangeCenter::Tracker;

    virtual ~ContentObjectsConstructor() = default;

    virtual std::shared_ptr<DisplayListModelProxyInterface> makeDisplayListModelProxy(Tracker tracker,
                                                                                      bool ignoreSelectionOption) = 0;
    // The sectioned file list (rows are file rows).
    virtual std::shared_ptr<DisplayListModelProxyInterface> makeFilesListProxy(Tracker tracker,
                                                                               bool ignoreSelectionOption) = 0;
    virtual std::shared_ptr<DisplayListModelProxyInterface> makeSameNamesListProxy(Tracker tracker,
                                                                                   bool duplicatesScanningEnabled,
                                                                                   bool ignoreSelectionOption) = 0;
    virtual std::shared_ptr<DisplayListModelProxyInterface> makeDuplicatesGroupsProxy(Tracker tracker,
                                                                                      bool ignoreSelectionOption) = 0;
    virtual std::shared_ptr<DisplayListModelProxyInterface> makeSameNamesGroupsProxy(Tracker tracker,
                                                                                     bool ignoreSelectionOption) = 0;

    // `bag` already hangs under the category's bag.
    virtual std::shared_ptr<GroupItemInterface> makeGroupItem(Tracker tracker, std::shared_ptr<SelectionBag> bag,
                                                              std::shared_ptr<DisplayListModelProxyInterface> proxy,
                                                              GroupDateType dateType, GroupNameType nameType) = 0;
    virtual std::shared_ptr<GroupItemInterface> makeSameNamesGroupItem(
        Tracker tracker, std::shared_ptr<SelectionBag> bag, std::shared_ptr<DisplayListModelProxyInterface> proxy) = 0;

    virtual std::shared_ptr<ModelInfoItemInterface> makeModelInfoItem(Tracker tracker, DisplayElement element) = 0;

    // `notificationQueue` is the model's serial queue.
    virtual std::shared_ptr<StandardRemoveListInterface> makeRemoveList(
        Tracker tracker, std::vector<std::shared_ptr<ItemConvertibleToRemoveListModelItem>> items,
        std::shared_ptr<SelectionBag> bag, std::shared_ptr<foundation::SerialExecutor> notificationQueue) = 0;
};

}  // namespace tdl::model
