#pragma once

#include "displaylists/removal/RemoveItem.h"
#include "displaylists/removal/RemoveViewRepresentation.h"
#include "foundation/Executor.h"
#include "removal/list/UnableToMoveToTrashResponse.h"
#include "removal/pipeline/RemoveMode.h"
#include "ui/views/threads/Answer.h"

#include <memory>
#include <string>
#include <vector>

namespace tdl::ui {

// The requests the remove sheet sends to the model about the list it shows,
// one method each. The real gateway (AppRemoveModelGateway) builds the request
// objects; sheet tests put a fake in its place. Answers come on the main
// thread, only while their receiver lives. Every method has a body that
// drops the request, so a fake overrides only what its test looks at.
class RemoveModelGateway {
public:
    virtual ~RemoveModelGateway() = default;

    // The paths a run of `list` in `mode` would hand over that have no usable
    // Trash; asked before the run, so the model queue never waits on the sheet.
    virtual void getPathsWithoutTrash(const displaylists::RemoveViewRepresentation& /*list*/,
                                      removal::RemoveMode /*mode*/, Answer<std::vector<std::string>> /*answer*/)
    {}
    // Refused by the model while a run of the list is under way.
    virtual void startRemove(const displaylists::RemoveViewRepresentation& /*list*/, removal::RemoveMode /*mode*/,
                             removal::PermanentRemovalConsent /*consent*/)
    {}
    // Checks or unchecks every row of the list.
    virtual void setAllSelected(const displaylists::RemoveViewRepresentation& /*list*/, bool /*selected*/) {}
    // One row's check box.
    virtual void setRowSelected(const displaylists::RemoveItem& /*row*/, bool /*selected*/) {}
};

// The gateway over the real model: the requests go through the list's or the
// row's tracker to the model's queue; answers move to `mainQueue`.
class AppRemoveModelGateway final : public RemoveModelGateway {
public:
    explicit AppRemoveModelGateway(std::shared_ptr<foundation::Executor> mainQueue) : m_mainQueue(std::move(mainQueue))
    {}

    void getPathsWithoutTrash(const displaylists::RemoveViewRepresentation& list, removal::RemoveMode mode,
                              Answer<std::vector<std::string>> answer) override;
    void startRemove(const displaylists::RemoveViewRepresentation& list, removal::RemoveMode mode,
                     removal::PermanentRemovalConsent consent) override;
    void setAllSelected(const displaylists::RemoveViewRepresentation& list, bool selected) override;
    void setRowSelected(const displaylists::RemoveItem& row, bool selected) override;

private:
    std::shared_ptr<foundation::Executor> m_mainQueue;
};

}  // namespace tdl::ui
