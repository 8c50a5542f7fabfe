/*
 * Loads a page from the network or the built-in resources and routes the links activated in it.
 * loadPage picks the source, and linkActivated may start another load through loadBuiltIn or
 * fetch. A fetch runs on fetchQueue and returns to mainQueue before it touches the view. Each load
 * raises m_generation, which marks older answers as stale, and sets m_requested, the base for
 * relative links.
 */
#include "ui/shell/WebViewWithDefaultUrlPresenterImpl.h"

#include "ui/shell/WebPageLinkPolicy.h"
#include "ui/shell/WebViewController.h"

#include <optional>
#include <string>

namespace tdl::ui {

WebViewWithDefaultUrlPresenterImpl::WebViewWithDefaultUrlPresenterImpl(Environment environment)
    : m_environment(std::move(environment)), m_vc(new WebViewController)
{
    // The view is also the connection's context, and the destructor deletes it, so the lambda
    // cannot run after the presenter is gone.
    QObject::connect(m_vc, &QTextBrowser::anchorClicked, m_vc, [this](const QUrl& link) { linkActivated(link); });
}

WebViewWithDefaultUrlPresenterImpl::~WebViewWithDefaultUrlPresenterImpl()
{
    delete m_vc.data();
}

QWidget* WebViewWithDefaultUrlPresenterImpl::view() const
{
    return m_vc;
}

WebViewController* WebViewWithDefaultUrlPresenterImpl::viewController() const
{
    return m_vc;
}

void WebViewWithDefaultUrlPresenterImpl::loadPage(QUrl targetUrl, QUrl defaultUrl)
{
    m_targetUrl = std::move(targetUrl);
    m_defaultUrl = std::move(defaultUrl);
    const bool reachable = m_environment.isNetworkReachable && m_environment.isNetworkReachable();
    // An online load needs every one of these; an empty target address is invalid and so falls
    // through to the built-in page.
    if (reachable && m_targetUrl.isValid() && m_environment.fetcher && m_environment.fetchQueue) {
        const std::uint32_t value = m_environment.random ? m_environment.random() : 0;
        fetch(WebPageLinkPolicy::withCacheBreaker(m_targetUrl, value));
        return;
    }
    loadBuiltIn(m_defaultUrl);
}

void WebViewWithDefaultUrlPresenterImpl::loadBuiltIn(const QUrl& url)
{
    // Raised before the checks below, so even a refused address cancels a fetch still under way.
    ++*m_generation;
    m_requested = url;
    if (!m_vc || !url.isValid() || url.scheme() != QStringLiteral("qrc"))
        return;
    m_vc->setSource(url, QTextDocument::HtmlResource);
}

void WebViewWithDefaultUrlPresenterImpl::fetch(const QUrl& url)
{
    const std::uint64_t generation = ++*m_generation;
    m_requested = url;
    // Serves as both lifetime test and counter: it expires with the presenter, the sole lasting
    // owner of the count.
    const std::weak_ptr<std::uint64_t> current = m_generation;
    // Copied so that the work on fetchQueue reads no member of a presenter that may be gone.
    auto fetcher = m_environment.fetcher;
    auto mainQueue = m_environment.mainQueue;
    const std::string address = url.toString(QUrl::FullyEncoded).toStdString();
    m_environment.fetchQueue->async([this, current, generation, fetcher, mainQueue, address] {
        auto page = fetcher->fetch(address, kMaxPageBytes);
        mainQueue->async([this, current, generation, page = std::move(page)] {
            // The presenter went, or another load began: the answer is stale.
            const auto alive = current.lock();
            // If load 4 begins while 3 is pending, the answer to 3 finds 4 here and is dropped.
            if (!alive || *alive != generation || !m_vc)
                return;
            // A page that a redirect took elsewhere than the configured host
            // (or off https) is not ours to show.
            const QUrl shown = page ? QUrl(QString::fromStdString(page->finalUrl), QUrl::StrictMode) : QUrl();
            // https is tested separately because decide also keeps built-in qrc addresses in the
            // pane. A failed fetch gives an empty address.
            if (!page || shown.scheme() != QStringLiteral("https") ||
                WebPageLinkPolicy::decide(shown, m_targetUrl.host()).action != WebPageLinkPolicy::Action::stayInPane) {
                loadBuiltIn(m_defaultUrl);
                return;
            }
            m_vc->clear();
            m_vc->setHtml(QString::fromUtf8(page->body.data(), static_cast<qsizetype>(page->body.size())));
            // Its relative links belong to where it came from.
            m_requested = shown;
        });
    });
}

void WebViewWithDefaultUrlPresenterImpl::linkActivated(const QUrl& link)
{
    // A relative link belongs to the page shown.
    const QUrl url = link.isRelative() ? m_requested.resolved(link) : link;
    const auto decision = WebPageLinkPolicy::decide(url, m_targetUrl.host());
    switch (decision.action) {
    case WebPageLinkPolicy::Action::stayInPane:
        // decide keeps only qrc and https links in the pane, so the scheme picks the loader. A
        // followed link gets no "z" item, and if its fetch fails the default page is shown.
        if (url.scheme() == QStringLiteral("qrc"))
            loadBuiltIn(url);
        else if (m_environment.fetcher && m_environment.fetchQueue)
            fetch(url);
        return;
    case WebPageLinkPolicy::Action::openInBrowser:
        if (m_environment.openInBrowser)
            m_environment.openInBrowser(url);
        return;
    case WebPageLinkPolicy::Action::command:
        // The lock keeps the listener alive during the call; if it has gone, the command is
        // dropped.
        if (auto listener = m_listener.lock())
            listener->commandReceived(*this, decision.command);
        return;
    case WebPageLinkPolicy::Action::drop: return;
    }
}

}  // namespace tdl::ui
