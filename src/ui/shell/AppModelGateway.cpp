#include "ui/shell/ShellModelGateway.h"

namespace tdl::ui {

using namespace model;

void AppModelGateway::rescan(std::shared_ptr<ScanProcessDelegate> delegate)
{
    m_model->perform(std::make_shared<RescanRequest>(std::move(delegate)));
}

void AppModelGateway::stopScan()
{
    m_model->perform(std::make_shared<StopScanRequest>());
}

void AppModelGateway::getAppTabs(Answer<GetAppTabsRequest::Tabs> answer)
{
    m_model->perform(std::make_shared<GetAppTabsRequest>(deliveredOn(m_mainQueue, std::move(answer))));
}

void AppModelGateway::findCategoryWithContent(DisplayElement element, Answer<std::optional<DisplayElement>> answer)
{
    m_model->perform(
        std::make_shared<FindCategoryWithContentRequest>(element, deliveredOn(m_mainQueue, std::move(answer))));
}

void AppModelGateway::getInaccessibleSystemRestrictedPaths(Answer<std::vector<std::string>> answer)
{
    m_model->perform(
        std::make_shared<GetInaccessibleSystemRestrictedPathsRequest>(deliveredOn(m_mainQueue, std::move(answer))));
}

SelectionFilterOption AppModelGateway::selectionOption(DisplayElement element) const
{
    return m_model->selectionOption(element);
}

void AppModelGateway::setSelectionOption(SelectionFilterOption option, DisplayElement element)
{
    m_model->perform(std::make_shared<SetSelectionOptionRequest>(option, element));
}

bool AppModelGateway::isCategoryEnabled(DisplayElement element) const
{
    const auto settings = m_model->settingsModel();
    return !settings || settings->isCategoryEnabled(element, true);
}

}  // namespace tdl::ui
