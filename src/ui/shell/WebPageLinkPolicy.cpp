/*
 * Sorts a link by its scheme into one of four outcomes, keeping no state. Each scheme has its own
 * test, and whatever fails them returns a default Decision, whose action is drop. The configured
 * host is tested before general web links, which would otherwise send its pages to the browser.
 */
#include "ui/shell/WebPageLinkPolicy.h"

#include <QUrlQuery>

namespace tdl::ui {

namespace {

constexpr const char* kBuiltInScheme = "qrc";
// The trailing slash keeps a sibling folder such as "/tandrel/pages-old/" from matching the
// prefix.
constexpr const char* kBuiltInFolder = "/tandrel/pages/";

}  // namespace

bool WebPageLinkPolicy::isKnownCommand(const QString& name)
{
    // Fixed names only: the text of a link never chooses what runs.
    return name == QStringLiteral("preferences") || name == QStringLiteral("rescan");
}

WebPageLinkPolicy::Decision WebPageLinkPolicy::decide(const QUrl& url, const QString& allowedHost)
{
    if (!url.isValid())
        return {};
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String(kBuiltInScheme))
        return url.path().startsWith(QLatin1String(kBuiltInFolder)) ? Decision{Action::stayInPane, {}} : Decision{};
    if (scheme == QStringLiteral("app")) {
        // "app://name": the host is the name; no path, query or fragment.
        const QString name = url.host();
        if (isKnownCommand(name) && (url.path().isEmpty() || url.path() == QStringLiteral("/")) && !url.hasQuery() &&
            !url.hasFragment())
            return {Action::command, name};
        return {};
    }
    // port(443) yields 443 when the link names no port, so an explicit 443 and none both pass,
    // while 8443 goes on to the browser.
    if (scheme == QStringLiteral("https") && !allowedHost.isEmpty() &&
        url.host().compare(allowedHost, Qt::CaseInsensitive) == 0 && url.port(443) == 443 && url.userInfo().isEmpty())
        return {Action::stayInPane, {}};
    if ((scheme == QStringLiteral("https") || scheme == QStringLiteral("http")) && !url.host().isEmpty())
        return {Action::openInBrowser, {}};
    return {};
}

QUrl WebPageLinkPolicy::withCacheBreaker(QUrl url, std::uint32_t value)
{
    // Starts from the existing items: "?a=1" with the value 7 becomes "?a=1&z=7".
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("z"), QString::number(value));
    url.setQuery(query);
    return url;
}

}  // namespace tdl::ui
