#pragma once

#include "displaylists/structures/ListStructureDisplayItem.h"
#include "foundation/WeakObjects.h"
#include "ui/views/cells/GroupListDisplayItem.h"
#include "ui/views/lists/ListAtomPresenter.h"
#include "ui/views/lists/MoveResponderProtocol.h"

#include <memory>

namespace tdl::ui {

class FileListPresenter;

// Whether the last unticked copy of a group may be ticked.
class FileListPresenterValidationProtocol {
public:
    virtual ~FileListPresenterValidationProtocol() = default;
    virtual void setCanDisableLastItem(bool can) = 0;
};

// The owner of a file list: focus moves, and the current row's changes (a
// burst of changes gives one call). Main thread.
class FileListPresenterListener : public MoveResponderProtocol {
public:
    virtual void fileListPresenterSelectionDidChange(FileListPresenter& presenter) = 0;
};

// The file-row list of a category page. Main thread.
class FileListPresenter : public FileListPresenterValidationProtocol, public ListAtomPresenter {
public:
    virtual foundation::WeakObjects<FileListPresenterListener>& listeners() = 0;
    // The current row; none before a structure is shown or without a current row.
    virtual std::shared_ptr<displaylists::BaseListDisplayItem> selectedItem() const = 0;
    // The current row when it is a section row; none otherwise.
    virtual std::shared_ptr<GroupListDisplayItem> selectedGroupItem() const = 0;
    virtual void setStructure(std::shared_ptr<displaylists::ListStructureDisplayItem> structure) = 0;
    // The current row in the preview window (shown or hidden).
    virtual void showPreview() = 0;
};

}  // namespace tdl::ui
