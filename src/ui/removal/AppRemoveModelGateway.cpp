/*
 * Turns each call of the remove sheet into a request object and pushes it, keeping no hold on the
 * request afterwards. Lists and rows come in as their base types; a cast recovers the concrete
 * type that carries the tracker, and when it fails the call ends without pushing anything.
 */
#include "displaylists/removal/RemoveDisplayItem.h"
#include "displaylists/removal/StandardRemoveListDisplayItem.h"
#include "removal/requests/GetPathsWithoutTrashRequest.h"
#include "removal/requests/RemoveItemSelectPushable.h"
#include "removal/requests/SelectAllItemsOfRemoveListRequest.h"
#include "removal/requests/StartRemoveAppContentModelActionPushable.h"
#include "ui/removal/RemoveModelGateway.h"

namespace tdl::ui {

namespace {

// The list's tracker; none for a representation the model did not make.
const displaylists::Tracker* trackerOf(const displaylists::RemoveViewRepresentation& list)
{
    // A pointer cast gives null on a mismatch, where a reference cast would throw.
    const auto* standard = dynamic_cast<const displaylists::StandardRemoveListDisplayItem*>(&list);
    return standard ? &standard->tracker() : nullptr;
}

}  // namespace

void AppRemoveModelGateway::getPathsWithoutTrash(const displaylists::RemoveViewRepresentation& list,
                                                 removal::RemoveMode mode, Answer<std::vector<std::string>> answer)
{
    // The answer is wrapped by deliveredOn before it goes to the request, so that it comes back on
    // m_mainQueue. For a list without a tracker it is not called at all.
    if (const auto* tracker = trackerOf(list))
        std::make_shared<removal::GetPathsWithoutTrashRequest>(*tracker, mode,
                                                               deliveredOn(m_mainQueue, std::move(answer)))
            ->push();
}

void AppRemoveModelGateway::startRemove(const displaylists::RemoveViewRepresentation& list, removal::RemoveMode mode,
                                        removal::PermanentRemovalConsent consent)
{
    if (const auto* tracker = trackerOf(list))
        std::make_shared<removal::StartRemoveAppContentModelActionPushable>(*tracker, mode, std::move(consent))->push();
}

void AppRemoveModelGateway::setAllSelected(const displaylists::RemoveViewRepresentation& list, bool selected)
{
    if (const auto* tracker = trackerOf(list))
        std::make_shared<removal::SelectAllItemsOfRemoveListRequest>(*tracker, selected)->push();
}

void AppRemoveModelGateway::setRowSelected(const displaylists::RemoveItem& row, bool selected)
{
    // A row carries a tracker of its own, so the list is not needed here.
    if (const auto* item = dynamic_cast<const displaylists::RemoveDisplayItem*>(&row))
        std::make_shared<removal::RemoveItemSelectPushable>(item->displayTracker(), selected)->push();
}

}  // namespace tdl::ui
