/*
 * Turns the calls of the shell into request objects for the model, and reads two settings from it
 * directly. Scan reports go through a relay built with the main queue, and answers to queries are
 * wrapped with the same queue before the request is sent. The selection option and the enabled
 * flag are returned at once, without a request.
 */
#include "ui/shell/ShellModelGateway.h"

#include "ui/shell/MainThreadScanDelegate.h"

namespace tdl::ui {

using namespace model;

AppModelGateway::AppModelGateway(std::shared_ptr<AppModel> model, std::shared_ptr<foundation::Executor> mainQueue)
    : m_model(std::move(model)), m_mainQueue(std::move(mainQueue))
{}

AppModelGateway::~AppModelGateway() = default;

// The relay is kept between scans and replaced only when the delegate differs. Both this object
// and the request share ownership of it.
void AppModelGateway::rescan(std::shared_ptr<ScanProcessDelegate> delegate)
{
    // One relay per delegate: a scan under way keeps telling the one it has.
    if (!m_scanRelay || !m_scanRelay->relays(delegate.get()))
        m_scanRelay = std::make_shared<MainThreadScanDelegate>(delegate, m_mainQueue);
    m_model->perform(std::make_shared<RescanRequest>(m_scanRelay));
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
    // Without a settings model every category counts as enabled.
    return !settings || settings->isCategoryEnabled(element, true);
}

}  // namespace tdl::ui
