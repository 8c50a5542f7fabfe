#pragma once

#include "foundation/Executor.h"
#include "platform/api/WebResourceFetcher.h"
#include "ui/frame/CategoryMainContentPresenter.h"

#include <QPointer>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <memory>

namespace tdl::ui {

class WebViewController;
class WebViewWithDefaultUrlPresenterImpl;

class WebViewPresenterListener {
public:
    virtual ~WebViewPresenterListener() = default;
    virtual void commandReceived(WebViewWithDefaultUrlPresenterImpl& presenter, const QString& command) = 0;
};

// The More Apps page: the online page when the build names one and the
// network is reachable, else the built-in page. The online page is fetched
// over https (on `fetchQueue`, at most kMaxPageBytes) and shown as rich text;
// a failed fetch, or one a redirect took off the configured host, shows the
// built-in page. Links follow WebPageLinkPolicy:
// built-in pages and pages of the configured host load in the pane (the
// latter fetched likewise), other web links open in the browser, known
// app:// commands go to the listener (held weakly), the rest is dropped. An
// answer that arrives after another load began is dropped. Main thread.
class WebViewWithDefaultUrlPresenterImpl final : public CategoryMainContentPresenter {
public:
    static constexpr std::size_t kMaxPageBytes = 512 * 1024;

    struct Environment {
        std::shared_ptr<const platform::WebResourceFetcher> fetcher;
        std::shared_ptr<foundation::Executor> fetchQueue;
        std::shared_ptr<foundation::SerialExecutor> mainQueue;
        std::function<bool()> isNetworkReachable;
        std::function<void(const QUrl&)> openInBrowser;
        // A fresh number for the "z" item of each online load.
        std::function<std::uint32_t()> random;
    };

    explicit WebViewWithDefaultUrlPresenterImpl(Environment environment);
    ~WebViewWithDefaultUrlPresenterImpl() override;

    QWidget* view() const override;
    WebViewController* viewController() const;

    void setListener(std::weak_ptr<WebViewPresenterListener> listener) { m_listener = std::move(listener); }
    // Stores both addresses and loads one: `targetUrl` (https, may be
    // empty) when the network is reachable, else `defaultUrl` (qrc:).
    void loadPage(QUrl targetUrl, QUrl defaultUrl);
    // What the pane asked for last (the online address with its "z" item),
    // or where that answer came from after a redirect within the host.
    const QUrl& requestedUrl() const { return m_requested; }
    // A link of the page was activated (a click, or Enter on a focused link).
    void linkActivated(const QUrl& link);

private:
    void loadBuiltIn(const QUrl& url);
    void fetch(const QUrl& url);

    Environment m_environment;
    QPointer<WebViewController> m_vc;
    std::weak_ptr<WebViewPresenterListener> m_listener;
    QUrl m_targetUrl;
    QUrl m_defaultUrl;
    QUrl m_requested;
    std::shared_ptr<std::uint64_t> m_generation = std::make_shared<std::uint64_t>(0);
};

}  // namespace tdl::ui
