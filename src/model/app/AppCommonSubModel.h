#pragma once

// How the application model talks to every category model: it resets it
// before a scan, hands it the scan result, reads its model info and forwards
// the requests of the category page (sort, filter, search text, select all,
// remove list). The flat categories derive from AppCommonSubModelAbstract; the
// grouped ones from the category layer's grouped base.
//
// Everything runs on the model queue, except takeScanResult of a scan, which
// runs in an operation of the model's category operation queue.

#include "filetree/scan/FileSystemItemAcceptabilityChecker.h"
#include "filetree/tree/FolderSystemItem.h"
#include "foundation/OperationQueue.h"
#include "model/app/AppCommonSortOption.h"
#include "model/app/DisplayElement.h"
#include "model/app/SelectionFilterOption.h"
#include "model/items/DisplayListModelProxyInterface.h"
#include "model/items/ModelInfoItemInterface.h"
#include "model/items/StandardRemoveListInterface.h"
#include "model/selection/SelectionBag.h"

#include <memory>
#include <string>
#include <vector>

namespace tdl::model {

class AppCommonSubModel {
public:
    virtual ~AppCommonSubModel() = default;

    // Rebuilds the category before a scan.
    virtual void reset(bool scanningEnabled) = 0;
    // The bag of the category's main list.
    virtual std::shared_ptr<SelectionBag> selectionBag() = 0;
    virtual std::shared_ptr<DisplayListStructure> displayStructure() = 0;
    // A new remove list of the selected items; null when one cannot be made.
    virtual std::shared_ptr<StandardRemoveListInterface> makeRemoveList() = 0;
    virtual std::shared_ptr<DisplayListModelProxyInterface> listProxy() = 0;
    // Gives the current remove list the view mode; null when there is none.
    virtual std::shared_ptr<StandardRemoveListInterface> updateRemoveList(int viewMode) = 0;
    virtual AppCommonSortOption sortOption() const = 0;
    virtual void setSortOption(AppCommonSortOption option) = 0;
    virtual SelectionFilterOption selectionOption() const = 0;
    virtual void setSelectionOption(SelectionFilterOption option) = 0;
    virtual const std::string& filteringString() const = 0;
    virtual void setFilteringString(std::string filter) = 0;
    virtual std::shared_ptr<ModelInfoItemInterface> modelInfo() = 0;
    virtual DisplayElement element() const = 0;
    // Deselect / select every file the list shows.
    virtual void deselectAll() = 0;
    virtual void selectAll() = 0;
    virtual void autoSelect() = 0;
    // `operation` is the category operation running the call (checked for a
    // cancel), null when the category is emptied after a stopped scan.
    virtual void takeScanResult(const std::vector<filetree::FolderSystemItemPtr>& roots,
                                const std::shared_ptr<foundation::BlockOperation>& operation,
                                const std::shared_ptr<filetree::FileSystemItemAcceptabilityChecker>& checker) = 0;
};

}  // namespace tdl::model
