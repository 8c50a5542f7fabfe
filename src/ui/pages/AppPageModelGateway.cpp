#include "displaylists/proxies/GetDisplayStructureRequest.h"
#include "displaylists/removal/GetRemoveListRequest.h"
#include "model/requests/AppModelRequests.h"
#include "ui/pages/PageModelGateway.h"
#include "ui/pages/list/ChangeSelectionOfGroupListDisplayItem.h"

namespace tdl::ui {

using namespace model;
using displaylists::ListStructureDisplayItem;
using displaylists::RemoveViewRepresentation;

void AppPageModelGateway::getDisplayStructure(DisplayElement element,
                                              std::function<void(std::shared_ptr<ListStructureDisplayItem>)> completion)
{
    m_model->perform(std::make_shared<displaylists::GetDisplayStructureRequest>(element, std::move(completion)));
}

void AppPageModelGateway::getSelectionBag(DisplayElement element,
                                          std::function<void(std::shared_ptr<SelectionBagInfo>)> completion)
{
    m_model->perform(std::make_shared<GetSelectionBagRequest>(element, std::move(completion)));
}

void AppPageModelGateway::search(std::string text, DisplayElement element)
{
    m_model->perform(std::make_shared<SearchRequest>(std::move(text), element));
}

void AppPageModelGateway::selectAll(DisplayElement element)
{
    m_model->perform(std::make_shared<SelectAllRequest>(element));
}

void AppPageModelGateway::deselectAll(DisplayElement element, std::function<void()> completion)
{
    m_model->perform(std::make_shared<DeselectAllRequest>(element, std::move(completion)));
}

void AppPageModelGateway::changeSelection(std::vector<displaylists::Tracker> rows, bool select)
{
    m_model->perform(std::make_shared<ChangeSelectionOfGroupListDisplayItem>(std::move(rows), select));
}

void AppPageModelGateway::getSortOption(DisplayElement element, std::function<void(AppCommonSortOption)> completion)
{
    m_model->perform(std::make_shared<GetSortOptionRequest>(element, std::move(completion)));
}

void AppPageModelGateway::setSortOption(AppCommonSortOption option, DisplayElement element)
{
    m_model->perform(std::make_shared<SetSortOptionRequest>(option, element));
}

void AppPageModelGateway::getSelectionOption(DisplayElement element,
                                             std::function<void(SelectionFilterOption)> completion)
{
    m_model->perform(std::make_shared<GetSelectionOptionRequest>(element, std::move(completion)));
}

void AppPageModelGateway::setSelectionOption(SelectionFilterOption option, DisplayElement element)
{
    m_model->perform(std::make_shared<SetSelectionOptionRequest>(option, element));
}

void AppPageModelGateway::getRemoveList(DisplayElement element,
                                        std::function<void(std::shared_ptr<RemoveViewRepresentation>)> completion)
{
    m_model->perform(std::make_shared<displaylists::GetRemoveListRequest>(element, std::move(completion)));
}

void AppPageModelGateway::updateRemoveList(DisplayElement element, removal::RemoveListView viewMode,
                                           std::function<void(std::shared_ptr<RemoveViewRepresentation>)> completion)
{
    m_model->perform(std::make_shared<displaylists::UpdateRemoveListRequest>(element, viewMode, std::move(completion)));
}

}  // namespace tdl::ui
