/*
 * Turns the pages' questions and commands into requests. Those about a whole category go to the
 * model through perform, while those about one row or group are mostly pushed through its tracker.
 * Answers pass through deliveredOn, which brings them to the main queue and drops them once the
 * receiver has gone. Commands such as search or setSortOption give no answer, so their callers are
 * not told when they have run. The list of option relays is kept between calls and is changed on
 * the main thread.
 */
#include "autoselection/requests/AutoSelectRequests.h"
#include "categories/groups/GroupItemAction.h"
#include "categories/samenames/SameNameFilesActions.h"
#include "categories/samenames/SameNamesFileItem.h"
#include "displaylists/items/FileItemDisplayImpl.h"
#include "displaylists/items/GroupRowRequests.h"
#include "displaylists/items/SameNamesFileItemDisplayImpl.h"
#include "displaylists/proxies/GetDisplayStructureRequest.h"
#include "displaylists/removal/GetRemoveListRequest.h"
#include "model/items/FileItem.h"
#include "model/requests/AppModelRequests.h"
#include "model/requests/SelectFileItemAction.h"
#include "model/selection/SelectionBagDisplayInfoImpl.h"
#include "ui/pages/PageModelGateway.h"
#include "ui/pages/list/ChangeSelectionOfGroupListDisplayItem.h"

#include <algorithm>

namespace tdl::ui {

using namespace model;
using displaylists::ListStructureDisplayItem;
using displaylists::RemoveViewRepresentation;

// One receiver's notices of one category's filter option: told on the model
// queue, it moves the notice to the main queue.
class AppPageModelGateway::OptionRelay final : public SelectionOptionObserver {
public:
    // Members are initialised in the order they are declared, so m_deliver gets its copy of notice
    // before m_notice moves it away. Declaring m_notice first would leave m_deliver built from a
    // moved-from answer.
    OptionRelay(DisplayElement element, std::shared_ptr<foundation::Executor> mainQueue,
                Answer<SelectionFilterOption> notice)
        : m_element(element), m_deliver(deliveredOn(std::move(mainQueue), notice)), m_notice(std::move(notice))
    {}
    void selectionOptionDidChange(DisplayElement element, SelectionFilterOption option) override
    {
        // A notice about another category stops here, before anything is queued for the main
        // thread.
        if (element == m_element)
            m_deliver(option);
    }
    // m_notice is kept beside m_deliver for this question alone, since a std::function cannot tell
    // whether the receiver inside it still lives.
    bool isReceiverAlive() const { return m_notice.isReceiverAlive(); }

private:
    const DisplayElement m_element;
    const std::function<void(SelectionFilterOption)> m_deliver;
    const Answer<SelectionFilterOption> m_notice;
};

AppPageModelGateway::AppPageModelGateway(std::shared_ptr<AppModel> model,
                                         std::shared_ptr<foundation::Executor> mainQueue)
    : m_model(std::move(model)), m_mainQueue(std::move(mainQueue))
{}

AppPageModelGateway::~AppPageModelGateway() = default;

void AppPageModelGateway::getDisplayStructure(DisplayElement element, StructureAnswer answer)
{
    m_model->perform(std::make_shared<displaylists::GetDisplayStructureRequest>(
        element, deliveredOn(m_mainQueue, std::move(answer))));
}

void AppPageModelGateway::getSelectionBag(DisplayElement element, BagAnswer answer)
{
    m_model->perform(std::make_shared<GetSelectionBagRequest>(element, deliveredOn(m_mainQueue, std::move(answer))));
}

void AppPageModelGateway::search(std::string text, DisplayElement element)
{
    m_model->perform(std::make_shared<SearchRequest>(std::move(text), element));
}

void AppPageModelGateway::selectAll(DisplayElement element)
{
    m_model->perform(std::make_shared<SelectAllRequest>(element));
}

void AppPageModelGateway::deselectAll(DisplayElement element, Answer<> done)
{
    m_model->perform(std::make_shared<DeselectAllRequest>(element, deliveredOn(m_mainQueue, std::move(done))));
}

void AppPageModelGateway::changeSelection(std::vector<displaylists::Tracker> rows, bool select)
{
    m_model->perform(std::make_shared<ChangeSelectionOfGroupListDisplayItem>(std::move(rows), select));
}

// The row's concrete type picks the item type the action is made for: FileItemDisplayImpl leads to
// FileItem, SameNamesFileItemDisplayImpl to SameNamesFileItem. A row of neither type is ignored,
// and the caller is not told.
void AppPageModelGateway::setFileSelected(const displaylists::BaseListDisplayItem& row, bool selected)
{
    // The request goes through the row's tracker to the change center's
    // performer (the model), which runs it on the model queue.
    if (const auto* file = dynamic_cast<const displaylists::FileItemDisplayImpl*>(&row))
        std::make_shared<SelectFileItemAction<FileItem>>(file->displayTracker(), selected)->push();
    else if (const auto* same = dynamic_cast<const displaylists::SameNamesFileItemDisplayImpl*>(&row))
        std::make_shared<SelectFileItemAction<categories::SameNamesFileItem>>(same->displayTracker(), selected)->push();
}

void AppPageModelGateway::getGroupFiles(displaylists::Tracker group, GroupFilesAnswer answer)
{
    // Runs on the model queue: the bag's figures are read there, and the
    // summary follows the bag through the change center from then on.
    displaylists::pushFilesStructureRequest(
        group,
        [deliver = deliveredOn(m_mainQueue, std::move(answer))](std::shared_ptr<ListStructureDisplayItem> structure,
                                                                std::shared_ptr<SelectionBag> bag) {
            // A group without a bag is still answered: its structure is delivered with a null
            // summary, so receivers must check the summary before using it.
            std::shared_ptr<SelectionBagInfo> summary;
            if (bag)
                summary = bag->makeDisplayInfo();
            // Structure and summary travel in one call, so the page gets the rows and their
            // figures together.
            deliver(std::move(structure), std::move(summary));
        });
}

void AppPageModelGateway::setGroupFilesSelected(displaylists::Tracker group, bool select, Answer<> done)
{
    displaylists::pushChangeAllRequest(group, select, deliveredOn(m_mainQueue, std::move(done)));
}

void AppPageModelGateway::autoSelect(DisplayElement element, Answer<bool> nothingSelected)
{
    m_model->perform(std::make_shared<autoselection::AutoSelectRequests>(
        element, deliveredOn(m_mainQueue, std::move(nothingSelected))));
}

void AppPageModelGateway::autoSelectInGroup(DisplayElement element, displaylists::Tracker group,
                                            Answer<bool> nothingSelected)
{
    // Both requests run on the model queue through the group's tracker and
    // answer on the main queue; the answer still hops through ours, which
    // drops it once its receiver has gone.
    auto deliver = deliveredOn(m_mainQueue, std::move(nothingSelected));
    // Same-name groups have a request type of their own. Its callback carries no value, so false
    // is supplied here: on this path the answer marks completion and never reports that nothing
    // was selected.
    if (element == DisplayElement::sameNameFiles) {
        std::make_shared<categories::SameNameFilesActions::AutoselectRequest>(std::move(group), [deliver] {
            deliver(false);
        })->push();
        // The return is needed for more than the choice of request: group has been moved from by
        // now, and the line below would move it again.
        return;
    }
    // Here the request supplies the bool itself, so deliver is handed over as its callback
    // unchanged.
    std::make_shared<categories::GroupItemAction::AutoSelectRequest>(std::move(group), std::move(deliver))->push();
}

void AppPageModelGateway::getSortOption(DisplayElement element, Answer<AppCommonSortOption> answer)
{
    m_model->perform(std::make_shared<GetSortOptionRequest>(element, deliveredOn(m_mainQueue, std::move(answer))));
}

void AppPageModelGateway::setSortOption(AppCommonSortOption option, DisplayElement element)
{
    m_model->perform(std::make_shared<SetSortOptionRequest>(option, element));
}

void AppPageModelGateway::getSelectionOption(DisplayElement element, Answer<SelectionFilterOption> answer)
{
    m_model->perform(std::make_shared<GetSelectionOptionRequest>(element, deliveredOn(m_mainQueue, std::move(answer))));
}

void AppPageModelGateway::setSelectionOption(SelectionFilterOption option, DisplayElement element)
{
    m_model->perform(std::make_shared<SetSelectionOptionRequest>(option, element));
}

void AppPageModelGateway::observeSelectionOption(DisplayElement element, Answer<SelectionFilterOption> notice)
{
    assertMainThread("AppPageModelGateway::observeSelectionOption");
    // Relays whose receivers have gone are dropped from the list when the next one registers, not
    // at the moment the receiver goes. With three relays of which two are dead, remove_if moves
    // the living one to the front, erase cuts the list to one, and the new relay makes it two.
    m_optionRelays.erase(std::remove_if(m_optionRelays.begin(), m_optionRelays.end(),
                                        [](const auto& relay) { return !relay->isReceiverAlive(); }),
                         m_optionRelays.end());
    auto relay = std::make_shared<OptionRelay>(element, m_mainQueue, std::move(notice));
    // Registration comes before the push_back, because the move there leaves relay null.
    m_model->addSelectionOptionObserver(relay);
    m_optionRelays.push_back(std::move(relay));
}

void AppPageModelGateway::getRemoveList(DisplayElement element, RemoveListAnswer answer)
{
    m_model->perform(
        std::make_shared<displaylists::GetRemoveListRequest>(element, deliveredOn(m_mainQueue, std::move(answer))));
}

void AppPageModelGateway::updateRemoveList(DisplayElement element, removal::RemoveListView viewMode,
                                           RemoveListAnswer answer)
{
    // The answer has the same type as that of getRemoveList, so one receiver can take both the
    // first list and the one rebuilt for another view mode.
    m_model->perform(std::make_shared<displaylists::UpdateRemoveListRequest>(
        element, viewMode, deliveredOn(m_mainQueue, std::move(answer))));
}

}  // namespace tdl::ui
