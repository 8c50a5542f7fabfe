/*
 * Builds the texts and URLs for the application's name, versions, help page and support mail from
 * AppInfo, Qt's application properties and two build-time macros. No result is cached, so each
 * call reads its sources again. createEmailOfType gathers the address, name, marked version and
 * system name and hands them to createEmail, which works from its arguments alone. A missing value
 * comes back as an empty string or an invalid URL, not as an error, so a caller has to test for
 * that.
 */
#include "ui/shell/PromoManager.h"

#include "foundation/AppInfo.h"

#include <QCoreApplication>
#include <QSysInfo>
#include <QUrlQuery>

#ifndef TANDREL_HELP_URL
#define TANDREL_HELP_URL ""
#endif
#ifndef TANDREL_SUPPORT_EMAIL
#define TANDREL_SUPPORT_EMAIL ""
#endif

namespace tdl::ui {

namespace {

// The pointer to member selects one of AppInfo's readers, so missing info and a missing value are
// handled in one place. Both give an empty string, which the callers can replace with a fallback.
QString infoText(std::optional<std::string> (foundation::AppInfo::*read)() const)
{
    const auto info = foundation::AppInfo::current();
    if (!info)
        return {};
    const auto text = ((*info).*read)();
    return text ? QString::fromStdString(*text) : QString();
}

// A query value as a mail program reads it: "+" is not a blank there either.
QString queryValue(QString text)
{
    // The percent sign has to go first, or the one in a new "%2B" would be escaped again. "a+b%"
    // becomes "a%2Bb%25".
    return text.replace(QLatin1Char('%'), QStringLiteral("%25")).replace(QLatin1Char('+'), QStringLiteral("%2B"));
}

}  // namespace

QString PromoManager::appName()
{
    const QString name = infoText(&foundation::AppInfo::appName);
    return name.isEmpty() ? QCoreApplication::applicationName() : name;
}

QString PromoManager::appReleaseVersion()
{
    const QString version = infoText(&foundation::AppInfo::appReleaseVersion);
    return version.isEmpty() ? QCoreApplication::applicationVersion() : version;
}

QString PromoManager::appBuildVersion()
{
    // There is no fallback here: an empty result makes releaseVersionWithBuildNumber leave out the
    // parentheses.
    return infoText(&foundation::AppInfo::appBuildVersion);
}

QString PromoManager::releaseVersionWithBuildNumber(const QString& release, const QString& build, bool withMarks)
{
    QString text = release;
    if (!release.isEmpty() && !build.isEmpty() && build != release)
        text = QStringLiteral("%1 (%2)").arg(release, build);
    // An empty release stays empty even with marks, so a lone "v" is never shown.
    return withMarks && !text.isEmpty() ? QStringLiteral("v") + text : text;
}

QString PromoManager::appReleaseVersionWithBuildNumber(bool withMarks)
{
    return releaseVersionWithBuildNumber(appReleaseVersion(), appBuildVersion(), withMarks);
}

QUrl PromoManager::httpsURL(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QStringLiteral("https") || url.host().isEmpty())
        return {};
    return url;
}

QUrl PromoManager::helpURL()
{
    return httpsURL(QStringLiteral(TANDREL_HELP_URL));
}

QString PromoManager::supportAddress()
{
    return QStringLiteral(TANDREL_SUPPORT_EMAIL);
}

QUrl PromoManager::createEmail(const QString& recipient, const std::optional<QString>& type, const QString& body,
                               const QString& name, const QString& version, const QString& system)
{
    // One plain address: nothing that would add recipients or headers.
    if (recipient.isEmpty() || recipient.contains(QLatin1Char('?')) || recipient.contains(QLatin1Char(',')) ||
        recipient.count(QLatin1Char('@')) != 1)
        return {};
    // An absent and an empty type are treated alike, which avoids a trailing blank after the name.
    const QString subject = type && !type->isEmpty() ? name + QLatin1Char(' ') + *type : name;
    const QString signature = QStringLiteral("Sent from:\n%1 %2\n%3\n").arg(name, version, system);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), queryValue(subject));
    query.addQueryItem(QStringLiteral("body"), queryValue(body + QStringLiteral("\n\n") + signature));
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(recipient);
    url.setQuery(query);
    return url;
}

QUrl PromoManager::createEmailOfType(const std::optional<QString>& type, const QString& body)
{
    return createEmail(supportAddress(), type, body, appName(), appReleaseVersionWithBuildNumber(true),
                       QSysInfo::prettyProductName());
}

}  // namespace tdl::ui
