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

void AppModelGateway::getAppTabs(std::function<void(GetAppTabsRequest::Tabs)> completion)
{
    m_model->perform(std::make_shared<GetAppTabsRequest>(std::move(completion)));
}

void AppModelGateway::findCategoryWithContent(DisplayElement element,
                                              std::function<void(std::optional<DisplayElement>)> completion)
{
    m_model->perform(std::make_shared<FindCategoryWithContentRequest>(element, std::move(completion)));
}

void AppModelGateway::getInaccessibleSystemRestrictedPaths(std::function<void(std::vector<std::string>)> completion)
{
    m_model->perform(std::make_shared<GetInaccessibleSystemRestrictedPathsRequest>(std::move(completion)));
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
